/*
 * Finds a dispatcher in the calling thread's list by kernel equality and builds an entry on a
 * miss.
 */
#include "state/dispatchercache.h"

#include "h/juxequal.h"
#include "state/mostrecentfirst.h"

DispatcherEntry& DispatcherCache::Get(const JuxLib::CJuxTransaction& transaction,
                                      const JuxLib::CJuxObject& dispatcher) {
  DispatcherEntry* found = FindAndMoveToFront(entries_, [&](const DispatcherEntry& entry) {
    return JuxLib::ObjectsEqual(entry.Dispatcher(), dispatcher, transaction);
  });
  if (found != nullptr) return *found;
  // A std::list append leaves references returned by earlier calls valid.
  return entries_.emplace_back(transaction, dispatcher);
}

EngineCacheRef<DispatcherCache> GetDispatcherCache() { return GetEngineCache<DispatcherCache>(); }

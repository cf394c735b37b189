#include "state/dispatchercache.h"

#include "h/juxequal.h"

DispatcherEntry& DispatcherCache::Get(const JuxLib::CJuxTransaction& transaction,
                                      const JuxLib::CJuxObject& dispatcher) {
  for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
    if (JuxLib::ObjectsEqual(entry->Dispatcher(), dispatcher, transaction)) {
      entries_.splice(entries_.begin(), entries_, entry);
      return entries_.front();
    }
  }
  return entries_.emplace_back(transaction, dispatcher);
}

EngineCacheRef<DispatcherCache> GetDispatcherCache() { return GetEngineCache<DispatcherCache>(); }

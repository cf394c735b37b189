#include "state/acceleratorcachelookup.h"

#include "h/juxequal.h"
#include "juxlib/juxruntime.h"
#include "state/mostrecentfirst.h"

AcceleratorEntry& AcceleratorCacheLookup(AcceleratorCache& cache,
                                         const JuxLib::CJuxTransaction& transaction,
                                         const JuxLib::CJuxObject& object) {
  const JuxLib::CJuxObject language = JuxLib::CJuxRuntime::GetCurrentUserLanguage();
  std::list<AcceleratorEntry>& entries = cache.Entries();
  AcceleratorEntry* found = FindAndMoveToFront(entries, [&](const AcceleratorEntry& entry) {
    return JuxLib::ObjectsEqual(entry.object, object, transaction) &&
           JuxLib::ObjectsEqual(entry.language, language, transaction);
  });
  if (found != nullptr) return *found;
  AcceleratorEntry& entry = entries.emplace_back();
  BuildAcceleratorEntry(entry, object, language, transaction);
  return entry;
}

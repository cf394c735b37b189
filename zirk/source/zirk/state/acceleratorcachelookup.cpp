#include "state/acceleratorcachelookup.h"

#include "h/juxequal.h"
#include "juxlib/juxruntime.h"

AcceleratorEntry& AcceleratorCacheLookup(AcceleratorCache& cache,
                                         const JuxLib::CJuxTransaction& transaction,
                                         const JuxLib::CJuxObject& object) {
  const JuxLib::CJuxObject language = JuxLib::CJuxRuntime::GetCurrentUserLanguage();
  std::list<AcceleratorEntry>& entries = cache.Entries();
  for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
    if (JuxLib::ObjectsEqual(entry->object, object, transaction) &&
        JuxLib::ObjectsEqual(entry->language, language, transaction)) {
      entries.splice(entries.begin(), entries, entry);
      return entries.front();
    }
  }
  return entries.emplace_back(AcceleratorEntry{object, language});
}

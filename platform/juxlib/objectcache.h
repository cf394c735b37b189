// Process-wide slots for the model objects that code names by address.
//
// A slot is a static pointer owned by the caller, null until the first
// Init. Init(slot, 1, a, 1, n) fills it once with the cache of JUX.1.a.1.n
// (several slots may name one address; each gets the same cache) and returns
// at once on later calls; it is safe from any number of threads. A filled
// slot stays valid for the life of the process: ResetObjectCachesForTests
// empties the slots (the next Init fills them again) but keeps the caches
// they pointed to alive.
//
//   CJuxObjectCache   the object itself: usable wherever a CJuxObject is
//   CJuxStringCache   (declared with the value word) a string resource: its
//                     text in the current user's language (GetString,
//                     GetChars), empty when the object has none; each
//                     language's text is kept once read
#pragma once

#include "h/juxvalue.h"

#include <cstdint>

namespace JuxLib {

class CJuxObjectCache : public CJuxObject {
 public:
  static void Init(CJuxObjectCache*& slot, std::uint32_t major, std::uint32_t minor,
                   std::uint32_t store, std::uint32_t object);

 private:
  friend class ObjectCaches;
  CJuxObjectCache() = default;
};

void ResetObjectCachesForTests();

}  // namespace JuxLib

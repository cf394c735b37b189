// Model objects that the step texts and templates name by address, each
// bound once per process on first use (as the generated getters of
// h/juxrefs.h are).
#pragma once

#include "juxlib/objectcache.h"

#include <cstdint>

// The object JUX.1.<kComponent>.1.<kNumber>.
template <std::uint16_t kComponent, std::uint32_t kNumber>
const JuxLib::CJuxObject& ModelRef() {
  static JuxLib::CJuxObjectCache* slot = nullptr;
  JuxLib::CJuxObjectCache::Init(slot, 1, kComponent, 1, kNumber);
  return *slot;
}

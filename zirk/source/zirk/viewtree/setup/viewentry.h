// A view entry of an application view's definition (JUX.1.1001.1.156256)
// and the target holders of JUX.1.1001.1.32510.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "wytgui/particle.h"

#include <array>
#include <cstdint>

struct TargetHolder : WytGuiBase::ParticleAllocator {
  JuxLib::CJuxValueArray targets;
  std::uint32_t target_count = 0;
  JuxLib::CJuxValue aggregate;
};

struct ViewEntry : WytGuiBase::ParticleAllocator {
  JuxLib::CJuxValueArray targets;
  std::uint32_t target_count = 0;
  // The first is the aggregate itself.
  std::array<JuxLib::CJuxValue, 5> values;
  // JUX.1.1001.1.156258 and JUX.1.1001.1.156259 with their counts.
  JuxLib::CJuxValueArray first_list;
  std::uint32_t first_count = 0;
  JuxLib::CJuxValueArray second_list;
  std::uint32_t second_count = 0;
};

// A new view entry of `aggregate` (owned by the caller, deleted with
// `delete`): no targets, the aggregate as its first value and the two
// lists; a list that cannot be read counts 0. Null when out of memory.
// (viewtree/setup/viewentry.cpp)
ViewEntry* LoadViewEntry(const JuxLib::CJuxValue& aggregate);

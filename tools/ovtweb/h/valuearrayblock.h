// A new value list of blank elements, for writers that fill a list by
// position (the engine's column values, the controls' value lists).
#pragma once

#include "h/juxvalue.h"

#include <cstdint>

// Replaces `value` by a new list of `count` unset elements with room for
// `capacity` (at least `count`), releasing the old payload; a count of 0
// gives the empty list. Out of memory leaves the blank value.
void AllocValueArrayBlock(JuxLib::CJuxValue& value, std::uint32_t count,
                          std::uint32_t capacity = 0);

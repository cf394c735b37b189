// Numbers that request arguments and settings carry as text: only a text
// that is a number as a whole counts, so that "12abc" is no 12.
#pragma once

#include "wytgui/numbers.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// True when the whole of `text` reads as an unsigned 32-bit decimal number,
// which `value` then holds.
inline bool ReadWholeUInt(std::string_view text, std::uint32_t& value) {
  std::size_t stop = 0;
  return WytGuiBase::Str2UInt(text, value, &stop) == 0 && stop == text.size();
}

// The number `text` is as a whole; 0 for any other text.
inline std::uint32_t WholeUIntOrZero(std::string_view text) {
  std::uint32_t value = 0;
  return ReadWholeUInt(text, value) ? value : 0;
}

// AlignmentToEnum: the enumeration an alignment text of a form layout style
// ("valign", "halign") stands for, compared byte for byte: "left" 380,
// "center" 381, "right" 382; any other text, the empty one and "Center"
// among them, the blank value.
#pragma once

#include "h/juxvalue.h"

#include <cstdint>
#include <string_view>

inline JuxLib::CJuxValue AlignmentToEnum(std::string_view text) {
  constexpr std::string_view kWords[] = {"left", "center", "right"};
  for (std::int64_t i = 0; i < 3; ++i) {
    if (text == kWords[i]) return JuxLib::CJuxEnum::FromInt64(380 + i);
  }
  return JuxLib::CJuxValue();
}

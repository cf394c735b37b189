// Reading posted number texts into kernel values. A text is read whole: a
// number followed by anything but blanks ("12x") is no number. A text that
// is no number, or has more digits than the field allows, sets the kernel
// error JUX.1.1.1.1058 (empty text) and returns its code; `out` is then left
// as it was. An empty text is the blank value.
//
//   CJuxValue value;
//   HRESULT hr = ParseIntegerText("1.234", &value, true, 20, true);  // 1234
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <cstdint>

// An integer of at most `digits` digits (20 when not above 0), signed when
// `is_signed`; with `digit_grouping` thousand separators may stand between
// the digits.
[[nodiscard]] HRESULT ParseIntegerText(const char* text, JuxLib::CJuxValue* out, bool is_signed,
                                       std::int32_t digits, bool digit_grouping);
// A float of at most `digits` digits before and `decimals` after the
// decimal separator (15 when not above 0).
[[nodiscard]] HRESULT ParseFloatText(const char* text, JuxLib::CJuxValue* out, bool is_signed,
                                     std::int32_t digits, std::int32_t decimals);
// A decimal number, kept as a string value of its plain text.
[[nodiscard]] HRESULT ParseNumberText(const char* text, JuxLib::CJuxValue* out, bool is_signed,
                                      std::int32_t digits, std::int32_t decimals);

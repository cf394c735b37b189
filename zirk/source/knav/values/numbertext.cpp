/*
 * Turns posted number texts into integer, float and decimal values. Each Parse function hands
 * ReadPosted a small reader; ReadPosted settles the empty text, the refusal and the storing, so a
 * reader answers just a value or nothing. ReadWhole ties the number readers together by checking
 * that nothing but blanks follows the place where they stopped.
 */
#include "values/numbertext.h"

#include "juxlib/valueconvert.h"
#include "query/refusedinput.h"
#include "wytgui/cleanstr.h"
#include "wytgui/numbers.h"

#include <algorithm>
#include <optional>
#include <string_view>

using JuxLib::CJuxValue;

namespace {

constexpr std::int32_t kIntegerDigits = 20;
constexpr std::int32_t kFloatDigits = 15;

// With `most` 20, a field of 5 digits gives 5, one of 30 gives 20, and 0 or less gives 20.
std::int32_t Limit(std::int32_t digits, std::int32_t most) {
  return digits > 0 ? std::min(digits, most) : most;
}

// Whether the reader stopped where only blanks follow; `stop` is read
// after the reader that sets it has answered.
bool ReadWhole(int answer, std::string_view text, const std::size_t& stop) {
  // `stop` is a reference because arguments are evaluated in no fixed order, and a copy could be
  // taken before the reader has set it. It must not lie beyond the end of the text, or substr
  // throws.
  return answer == 0 && WytGuiBase::CleanStr(text.substr(stop)).empty();
}

// Reads a posted text with `reader`, which answers the value of a text that
// is not empty, or nothing when that is no number of the field.
template <class Reader>
HRESULT ReadPosted(const char* text, CJuxValue* out, Reader reader) {
  if (WytGuiBase::IsEmptyStr(text)) {
    *out = CJuxValue();
    return S_OK;
  }
  std::optional<CJuxValue> value = reader(std::string_view(text));
  if (!value) return RefusePostedText();
  *out = *value;
  return S_OK;
}

std::optional<std::int64_t> ReadInteger(std::string_view posted, bool is_signed, std::int32_t most,
                                        bool digit_grouping) {
  std::size_t stop = 0;
  std::int64_t number = 0;
  if (digit_grouping) {
    WytGuiBase::Number read;
    // Grouped digits take two steps: the first reader accepts the separators and checks sign and
    // digits, the second converts its plain text. "1.234" with "." as separator becomes "1234",
    // then 1234. The second always allows a sign, as the first has already judged it.
    if (!ReadWhole(WytGuiBase::Str2Number(posted, read, is_signed, most, 0, &stop), posted, stop) ||
        WytGuiBase::Str2Hyper(read.GetText(), number, true, kIntegerDigits) != 0) {
      return std::nullopt;
    }
    return number;
  }
  if (is_signed) {
    if (!ReadWhole(WytGuiBase::Str2Hyper(posted, number, true, most, &stop), posted, stop)) {
      return std::nullopt;
    }
    return number;
  }
  std::uint64_t unsigned_number = 0;
  if (!ReadWhole(WytGuiBase::Str2UHyper(posted, unsigned_number, most, &stop), posted, stop)) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(unsigned_number);
}

}  // namespace

HRESULT ParseIntegerText(const char* text, CJuxValue* out, bool is_signed, std::int32_t digits,
                         bool digit_grouping) {
  return ReadPosted(text, out, [&](std::string_view posted) -> std::optional<CJuxValue> {
    const auto number =
        ReadInteger(posted, is_signed, Limit(digits, kIntegerDigits), digit_grouping);
    if (!number) return std::nullopt;
    return JuxLib::CJuxInteger::FromInt64(*number);
  });
}

HRESULT ParseFloatText(const char* text, CJuxValue* out, bool is_signed, std::int32_t digits,
                       std::int32_t decimals) {
  return ReadPosted(text, out, [&](std::string_view posted) -> std::optional<CJuxValue> {
    std::size_t stop = 0;
    double number = 0.0;
    // A `decimals` of 0 means up to 15 decimals here, not none; ParseNumberText passes its limits
    // on as they are.
    if (!ReadWhole(WytGuiBase::Str2Double(posted, number, is_signed, Limit(digits, kFloatDigits),
                                          Limit(decimals, kFloatDigits), &stop),
                   posted, stop)) {
      return std::nullopt;
    }
    CJuxValue value;
    JuxLib::StoreFloat(value, number);
    return value;
  });
}

HRESULT ParseNumberText(const char* text, CJuxValue* out, bool is_signed, std::int32_t digits,
                        std::int32_t decimals) {
  return ReadPosted(text, out, [&](std::string_view posted) -> std::optional<CJuxValue> {
    std::size_t stop = 0;
    WytGuiBase::Number read;
    if (!ReadWhole(WytGuiBase::Str2Number(posted, read, is_signed, digits, decimals, &stop), posted,
                   stop)) {
      return std::nullopt;
    }
    // A blank value is an answer, so `out` becomes blank; std::nullopt would refuse the text
    // instead.
    if (read.GetText().empty()) return CJuxValue();
    return JuxLib::CJuxString::FromCStr(read.GetText().c_str());
  });
}

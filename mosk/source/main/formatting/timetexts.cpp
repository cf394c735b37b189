/*
 * Builds the bracketed values and the error messages for the tokens of a time phrase. The three
 * error functions fill localized patterns with the kind texts, token values and 1-based positions
 * made by the other functions here.
 */
#include "formatting/timetexts.h"

#include "h/juxrefs.h"
#include "juxlib/enumtext.h"
#include "wytgui/fmtargs.h"
#include "wytgui/numbers.h"

namespace MoskFormatting {

namespace {

std::string Position(std::uint32_t index) { return WytGuiBase::UInt2Str(index + 1); }

// A missing number shows as a question mark, so the numbers after it keep their place.
std::string NumberOr(bool present, std::int64_t number) {
  return present ? WytGuiBase::Hyper2Str(number) : "?";
}

}  // namespace

std::string TimeTokenKindText(const JuxLib::CJuxTransaction& transaction, std::int64_t kind) {
  return JuxLib::CJuxString::GetChars(
      JuxLib::GetEnumStr(transaction, *JuxRef_TimeTokenKinds(), kind));
}

std::string TimeTokenValueText(const TimeToken& token) {
  std::string text = "[";
  // The number's place is written whenever a month or day follows: day 17 without a month gives
  // [1999, ?, 17], month 5 without a number [?, 5]. A token with none of the three gives [].
  if (token.has_month || token.has_day) {
    text += NumberOr(token.has_number, token.number) + ", ";
    text += token.has_day
                ? NumberOr(token.has_month, token.month) + ", " + WytGuiBase::Hyper2Str(token.day)
                : WytGuiBase::Hyper2Str(token.month);
  } else if (token.has_number) {
    text += WytGuiBase::Hyper2Str(token.number);
  }
  return text + "]";
}

std::string TimePairErrorText(const JuxLib::CJuxTransaction& transaction, std::uint32_t index,
                              std::int64_t found, std::int64_t expected) {
  return WytGuiBase::FmtArgs(JuxStringRef_StrTimePairError()->GetChars(),
                             {TimeTokenKindText(transaction, found),
                              TimeTokenKindText(transaction, expected), Position(index)});
}

// Index 0 names positions 1 and 2, as the end is the token right after the start.
std::string TimeRangeErrorText(std::uint32_t index, const TimeToken& start, const TimeToken& end) {
  return WytGuiBase::FmtArgs(
      JuxStringRef_StrTimeRangeError()->GetChars(),
      {TimeTokenValueText(start), TimeTokenValueText(end), Position(index), Position(index + 1)});
}

std::string TimeValueErrorText(std::uint32_t index, const TimeToken& token) {
  return WytGuiBase::FmtArgs(JuxStringRef_StrTimeValueError()->GetChars(),
                             {TimeTokenValueText(token), Position(index)});
}

}  // namespace MoskFormatting

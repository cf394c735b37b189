/*
 * Computes the first and last date that a time value or a range of two covers, and writes the
 * value or range as text. A part copies its numbers from the tokens when it is constructed; the
 * dates and flags stay empty until Normalize has run, so the comparisons and date getters mean
 * something only after it. Normalize works through DatesOf, which judges one value at a time and
 * takes the years of centuries from CenturyYears. ToText uses only the stored numbers and kinds,
 * so it does not depend on Normalize.
 */
#include "formatting/timenumpart.h"

#include "formatting/calendardate.h"
#include "formatting/timetexts.h"
#include "h/juxrefs.h"
#include "wytgui/fmtargs.h"
#include "wytgui/numbers.h"

#include <limits>

namespace MoskFormatting {

namespace {

using WytGuiBase::DateTime;

enum ValueKind : std::int64_t {
  kDay = 1,
  kMonth = 2,
  kYear = 3,
  kCentury = 101,
  kFirstHalf = 102,
  kSecondHalf = 103,
};

bool FitsYear(std::int64_t year) {
  return year >= std::numeric_limits<std::int32_t>::min() &&
         year <= std::numeric_limits<std::int32_t>::max();
}

// The casts check nothing: callers pass years that FitsYear has accepted, and months and days
// already limited to the calendar.
DateTime DateOf(std::int64_t year, std::int64_t month, std::int64_t day) {
  DateTime date;
  date.year = static_cast<std::int32_t>(year);
  date.month = static_cast<std::int32_t>(month);
  date.day = static_cast<std::int32_t>(day);
  return date;
}

// The first and last year of century `number` (or of its `kind` of half).
bool CenturyYears(std::int64_t kind, std::int64_t number, std::int64_t& first, std::int64_t& last) {
  // Testing the number first keeps 100 * number far inside 64 bits. The years need their own test
  // below: century 30000000 fits, but its first year 2999999900 does not. There is no century 0,
  // so 1 starts at year 0 and -1 at year -100.
  if (number == 0 || !FitsYear(number)) return false;
  const std::int64_t year = number > 0 ? 100 * number - 100 : 100 * number;
  // Century 20 gives year 1900: the first half runs to 1949, the second starts at 1950. For
  // century -1 year is -100, so the halves are -100 to -51 and -50 to -1.
  first = kind == kSecondHalf ? year + 50 : year;
  last = kind == kFirstHalf ? year + 49 : year + 99;
  return FitsYear(first) && FitsYear(last);
}

std::string Magnitude(std::int64_t number) {
  const auto unsigned_number = static_cast<std::uint64_t>(number);
  // Negating in unsigned arithmetic also works for the smallest 64-bit number, whose negation
  // would overflow as a signed value.
  return WytGuiBase::UHyper2Str(number < 0 ? 0 - unsigned_number : unsigned_number);
}

}  // namespace

std::string FormatTimeValue(std::int64_t value_kind, std::int64_t number, std::int64_t month,
                            std::int64_t day) {
  const std::string digits = Magnitude(number);
  std::string text;
  switch (value_kind) {
    case kDay:
      text = digits + "/" + WytGuiBase::Hyper2Str(month) + "/" + WytGuiBase::Hyper2Str(day);
      break;
    case kMonth:
      text = digits + "/" + WytGuiBase::Hyper2Str(month);
      break;
    case kYear:
      text = digits;
      break;
    case kCentury:
      text = WytGuiBase::FmtArgs(JuxStringRef_StrTimeCentury()->GetChars(), {digits});
      break;
    case kFirstHalf:
      text = WytGuiBase::FmtArgs(JuxStringRef_StrTimeFirstHalf()->GetChars(), {digits});
      break;
    case kSecondHalf:
      text = WytGuiBase::FmtArgs(JuxStringRef_StrTimeSecondHalf()->GetChars(), {digits});
      break;
    default:
      // Returns before the era is added, so an unknown kind stays empty for a negative number too.
      return text;
  }
  if (number < 0) {
    text += ' ';
    text += JuxStringRef_StrTimeEra()->GetChars();
  }
  return text;
}

TimeNumPart::Value TimeNumPart::ValueOf(const TimeToken& token) {
  return {token.value_kind, token.number, token.month, token.day};
}

TimeNumPart::TimeNumPart(const TimeToken& start, bool prefixed)
    : start_(ValueOf(start)), has_prefix_(prefixed) {}

TimeNumPart::TimeNumPart(const TimeToken& start, const TimeToken& end)
    : start_(ValueOf(start)), end_(ValueOf(end)), has_end_(true) {}

namespace {

// The dates a value covers when it stands alone; false when it is
// ill-formed.
bool DatesOf(std::int64_t kind, std::int64_t number, std::int64_t month, std::int64_t day,
             DateTime& first, DateTime& last) {
  switch (kind) {
    case kDay:
      // The range tests come first because || stops at the first true one: the casts for
      // IsCalendarDate then cannot cut off a number that only looks valid in 32 bits.
      if (!FitsYear(number) || month < 1 || month > 12 || day < 1 || day > 31 ||
          !IsCalendarDate(static_cast<std::int32_t>(number), static_cast<std::int32_t>(month),
                          static_cast<std::int32_t>(day))) {
        return false;
      }
      first = last = DateOf(number, month, day);
      return true;
    case kMonth:
      if (!FitsYear(number) || month < 1 || month > 12) return false;
      first = DateOf(number, month, 1);
      last = DateOf(
          number, month,
          CalendarDaysOfMonth(static_cast<std::int32_t>(number), static_cast<std::int32_t>(month)));
      return true;
    case kYear:
      if (!FitsYear(number)) return false;
      first = DateOf(number, 1, 1);
      last = DateOf(number, 12, 31);
      return true;
    case kCentury:
    case kFirstHalf:
    case kSecondHalf: {
      std::int64_t first_year = 0;
      std::int64_t last_year = 0;
      if (!CenturyYears(kind, number, first_year, last_year)) return false;
      first = DateOf(first_year, 1, 1);
      last = DateOf(last_year, 12, 31);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

void TimeNumPart::Normalize() {
  well_formed_ = false;
  dates_valid_ = false;
  start_date_ = DateTime();
  end_date_ = DateTime();
  DateTime first;
  DateTime last;
  if (!DatesOf(start_.kind, start_.number, start_.month, start_.day, first, last)) return;
  if (has_end_) {
    DateTime end_first;
    // Writes into the same `last`, so the end value's last date replaces that of the start value.
    // The end value's first date is not needed.
    if (!DatesOf(end_.kind, end_.number, end_.month, end_.day, end_first, last)) return;
  }
  // The range 1950 to 1900 stops here, as 1900-12-31 lies before 1950-01-01. The range 1900/6 to
  // 1900 passes, because only the last date of the end value counts.
  if (WytGuiBase::CompareDate(last, first) < 0) return;
  well_formed_ = true;
  start_date_ = first;
  end_date_ = last;
  // A part can be well-formed and still have dates that are not valid here; the two flags are
  // separate answers.
  dates_valid_ = WytGuiBase::IsValidDate(first) && WytGuiBase::IsValidDate(last);
}

bool TimeNumPart::CoversTheSameDates(const TimeNumPart& other) const {
  return WytGuiBase::CompareDate(start_date_, other.start_date_) == 0 &&
         WytGuiBase::CompareDate(end_date_, other.end_date_) == 0;
}

// Both bounds are inclusive, so parts with equal dates contain each other.
bool TimeNumPart::Contains(const TimeNumPart& other) const {
  return WytGuiBase::CompareDate(start_date_, other.start_date_) <= 0 &&
         WytGuiBase::CompareDate(other.end_date_, end_date_) <= 0;
}

std::string TimeNumPart::ToText(const JuxLib::CJuxTransaction& transaction) const {
  std::string text;
  if (has_prefix_) text = TimeTokenKindText(transaction, kPrefixedValue) + " ";
  text += FormatTimeValue(start_.kind, start_.number, start_.month, start_.day);
  if (has_end_) text += " - " + FormatTimeValue(end_.kind, end_.number, end_.month, end_.day);
  return text;
}

std::string PrimaryTimeNumPart::ToText(const JuxLib::CJuxTransaction& transaction) const {
  std::string text = TimeNumPart::ToText(transaction);
  if (children_.GetCount() == 0) return text;
  text += " (" + TimeTokenKindText(transaction, kSecondaryValue) + " ";
  const char* separator = "";
  for (auto* node = children_.GetHead(); node != nullptr; node = node->next) {
    // ToText is virtual, so each child writes its own prefix or range. The separator is empty for
    // the first child only.
    text += separator + node->element->ToText(transaction);
    separator = ", ";
  }
  return text + ")";
}

}  // namespace MoskFormatting

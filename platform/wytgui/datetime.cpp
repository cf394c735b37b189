/*
 * Does calendar arithmetic on DateTime records and converts them between local time, UTC and the
 * RFC 1123 and ISO texts. Dates are turned into a day number counted from 1970-01-01 and back;
 * differences, added days and seconds, weekdays and week numbers all rest on that pair of
 * functions. Local time comes from the C library instead. The text readers build a local record,
 * validate it and store it in the caller's only when everything fits.
 */
#include "wytgui/datetime.h"

#include <fmt/format.h>

#include <array>
#include <ctime>
#include <tuple>

namespace WytGuiBase {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::array<std::string_view, 7> kDayNames = {"Sun", "Mon", "Tue", "Wed",
                                                       "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Rounds down, where C++ division rounds towards zero: -1 / 86400 is 0, but one second before
// midnight lies in day -1. Dates before 1970 and negative steps depend on it.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 of any year, month and day: months outside 1..12 and
// days outside the month carry over, so records without a date work too.
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
  // Month 14 of 2023 becomes month 2 of 2024, and month 0 becomes December of the year before. The
  // year must be adjusted first, while `month` still has its old value.
  year += FloorDiv(month - 1, 12);
  month -= FloorDiv(month - 1, 12) * 12;
  // Years are counted from March, so that a leap day is the last day of its year; January and
  // February belong to the year before.
  year -= month <= 2;
  // The calendar repeats every 400 years, which are 146097 days.
  const std::int64_t era = FloorDiv(year, 400);
  const std::int64_t year_of_era = year - era * 400;
  // Days from 1 March to the first of the month: 0 for March, 155 / 5 = 31 for April, 308 / 5 = 61
  // for May.
  const std::int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5;
  const std::int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // 719468 is the distance from 1 March of year 0 to 1970-01-01. The day is simply added, so day 0
  // or 32 runs into the neighbouring month.
  return era * 146097 + day_of_era - 719468 + (day - 1);
}

std::int64_t DaysOf(const DateTime& date) { return DaysFromCivil(date.year, date.month, date.day); }

// The inverse of DaysFromCivil; it sets year, month and day and leaves the time fields alone.
void SetCivilFromDays(std::int64_t days, DateTime& date) {
  days += 719468;
  const std::int64_t era = FloorDiv(days, 146097);
  const std::int64_t day_of_era = days - era * 146097;
  // Takes out the leap days, so that dividing by 365 gives the year. On the last day of an era,
  // 146096 - 100 + 4 - 1 = 145999 gives 399; without the last term it would be 400, a year too
  // many.
  const std::int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  // 0 is March and 11 is February: day 30 gives 152 / 153 = 0, still March, and day 31 gives 157 /
  // 153 = 1, April.
  const std::int64_t shifted_month = (5 * day_of_year + 2) / 153;
  const std::int64_t month = shifted_month < 10 ? shifted_month + 3 : shifted_month - 9;
  // January and February go back to the calendar year they were taken from.
  date.year = static_cast<std::int32_t>(year_of_era + era * 400 + (month <= 2));
  date.month = static_cast<std::int32_t>(month);
  date.day = static_cast<std::int32_t>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
}

// 0 Sunday .. 6 Saturday.
int WeekDay(const DateTime& date) {
  const std::int64_t from_thursday = DaysOf(date) + 4;  // 1970-01-01 was a Thursday
  // A remainder by % would be negative before 1970; for 1969-12-31 this gives 3, Wednesday.
  return static_cast<int>(from_thursday - FloorDiv(from_thursday, 7) * 7);
}

std::int64_t SecondOfDay(const DateTime& time) {
  return std::int64_t{time.hour} * 3600 + std::int64_t{time.minute} * 60 + time.second;
}

int Sign(std::int64_t value) { return (value > 0) - (value < 0); }

std::tm ToTm(const DateTime& date_time) {
  std::tm t{};
  t.tm_year = date_time.year - 1900;
  t.tm_mon = date_time.month - 1;
  t.tm_mday = date_time.day;
  t.tm_hour = date_time.hour;
  t.tm_min = date_time.minute;
  t.tm_sec = date_time.second;
  // Lets mktime find out whether daylight saving time applies.
  t.tm_isdst = -1;
  return t;
}

DateTime FromTm(const std::tm& t) {
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

// Reads exactly `count` digits at `pos` and moves past them.
bool ReadDigits(std::string_view text, std::size_t& pos, int count, std::int32_t& value) {
  // On failure `pos` stays where it was, though `value` may already have changed.
  if (pos + count > text.size()) return false;
  value = 0;
  for (int k = 0; k < count; ++k) {
    const char c = text[pos + k];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += count;
  return true;
}

// Moves on only after a match, so callers can also use it to test for an optional character.
bool ReadChar(std::string_view text, std::size_t& pos, char expected) {
  if (pos >= text.size() || text[pos] != expected) return false;
  ++pos;
  return true;
}

// "Z", "+hh:mm", "+hhmm", "+hh" or their "-" forms, up to the end of the text.
bool ReadZoneOffset(std::string_view text, std::size_t pos, std::int64_t& offset_seconds) {
  offset_seconds = 0;
  // A text without a zone counts as UTC.
  if (pos == text.size()) return true;
  if (text.substr(pos) == "Z") return true;
  const char sign = text[pos++];
  if (sign != '+' && sign != '-') return false;
  std::int32_t hours = 0, minutes = 0;
  if (!ReadDigits(text, pos, 2, hours)) return false;
  if (pos < text.size()) {
    // The result is ignored because the colon is optional; after it, two digits must follow.
    ReadChar(text, pos, ':');
    if (!ReadDigits(text, pos, 2, minutes)) return false;
  }
  if (pos != text.size() || hours > 23 || minutes > 59) return false;
  // "+05:30" gives 19800, and "-05:30" gives -19800.
  offset_seconds = (std::int64_t{hours} * 3600 + minutes * 60) * (sign == '-' ? -1 : 1);
  return true;
}

}  // namespace

bool GetCurrentDateTime(DateTime& now) {
  const std::time_t clock = std::time(nullptr);
  std::tm local{};
  if (clock == static_cast<std::time_t>(-1) || !localtime_r(&clock, &local)) return false;
  now = FromTm(local);
  return true;
}

bool GetCurrentDate(int& day, int& month, int& year) {
  DateTime now;
  if (!GetCurrentDateTime(now)) return false;
  day = now.day;
  month = now.month;
  year = now.year;
  return true;
}

DateTime GetUniversalDateTime(const DateTime& local) {
  // An invalid record comes back unchanged, as it does when the C library can't convert the time.
  if (!IsValidDateTime(local)) return local;
  std::tm t = ToTm(local);
  const std::time_t clock = std::mktime(&t);
  std::tm universal{};
  if (!gmtime_r(&clock, &universal)) return local;
  return FromTm(universal);
}

DateTime GetLocalDateTime(const DateTime& universal) {
  if (!IsValidDateTime(universal)) return universal;
  std::tm t = ToTm(universal);
  // timegm reads the fields as UTC, where mktime would take them as local time.
  const std::time_t clock = timegm(&t);
  std::tm local{};
  if (!localtime_r(&clock, &local)) return universal;
  return FromTm(local);
}

int GetDaysOfMonth(int year, int month) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // With 0 days for an unknown month, IsValidDate rejects every day in it without a month check of
  // its own.
  if (month < 1 || month > 12) return 0;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return kDays[month - 1] + (month == 2 && leap);
}

bool IsValidDate(const DateTime& date) {
  return date.year >= kMinYear && date.year <= kMaxYear && date.day >= 1 &&
         date.day <= GetDaysOfMonth(date.year, date.month);
}

bool IsValidDateTime(const DateTime& date_time) {
  return IsValidDate(date_time) && date_time.hour >= 0 && date_time.hour <= 23 &&
         date_time.minute >= 0 && date_time.minute <= 59 && date_time.second >= 0 &&
         date_time.second <= 59;
}

int CompareDate(const DateTime& a, const DateTime& b) {
  // Compares year, then month, then day; the tuples refer to the records' fields and copy nothing.
  const auto key = [](const DateTime& d) { return std::tie(d.year, d.month, d.day); };
  return key(a) < key(b) ? -1 : key(b) < key(a) ? 1 : 0;
}

int CompareDateTime(const DateTime& a, const DateTime& b) {
  if (int by_date = CompareDate(a, b)) return by_date;
  return Sign(SecondOfDay(a) - SecondOfDay(b));
}

std::int64_t CountSeconds(const DateTime& from, const DateTime& to) {
  // Negative when `to` is earlier. From 23:59:50 to 00:00:10 on the next day: 86400 + 10 - 86390 =
  // 20.
  return (DaysOf(to) - DaysOf(from)) * kSecondsPerDay + SecondOfDay(to) - SecondOfDay(from);
}

void AddSeconds(DateTime& date_time, std::int64_t seconds) {
  const std::int64_t total = SecondOfDay(date_time) + seconds;
  // One second before midnight makes the total -1, so days is -1 and the second of the day 86399,
  // that is 23:59:59 on the day before.
  const std::int64_t days = FloorDiv(total, kSecondsPerDay);
  const std::int64_t second_of_day = total - days * kSecondsPerDay;
  date_time.hour = static_cast<std::int32_t>(second_of_day / 3600);
  date_time.minute = static_cast<std::int32_t>(second_of_day / 60 % 60);
  date_time.second = static_cast<std::int32_t>(second_of_day % 60);
  // Without a carry the date stays as it is; AddDays would turn a record with month 0 and day 0
  // into a real calendar date.
  if (days != 0) AddDays(date_time, days);
}

void SubSeconds(DateTime& date_time, std::int64_t seconds) { AddSeconds(date_time, -seconds); }

void AddDays(DateTime& date_time, std::int64_t days) {
  SetCivilFromDays(DaysOf(date_time) + days, date_time);
}

void GetWeekInYear(const DateTime& date, int& week, int& week_year) {
  // The week belongs to the year of its Thursday.
  const int iso_week_day = (WeekDay(date) + 6) % 7;  // 0 Monday .. 6 Sunday
  DateTime thursday = date;
  // For Friday 2021-01-01 the weekday is 4, so the Thursday is 2020-12-31. It is day 365 of 2020
  // counted from 0, and 365 / 7 + 1 makes week 53 of 2020.
  AddDays(thursday, 3 - iso_week_day);
  week_year = thursday.year;
  week = static_cast<int>((DaysOf(thursday) - DaysFromCivil(week_year, 1, 1)) / 7 + 1);
}

std::string UniversalDateTime2RFC1123Str(const DateTime& universal) {
  // Keeps the index inside the name table when the record has no valid month.
  const int month = universal.month >= 1 && universal.month <= 12 ? universal.month : 1;
  return fmt::format("{}, {:02} {} {:04} {:02}:{:02}:{:02} GMT", kDayNames[WeekDay(universal)],
                     universal.day, kMonthNames[month - 1], universal.year, universal.hour,
                     universal.minute, universal.second);
}

int RFC1123Str2UniversalDateTime(std::string_view text, DateTime& universal) {
  // "Sun, 06 Nov 1994 08:49:37 GMT"
  if (text.size() != 29 || text.substr(3, 2) != ", " || text.substr(26) != "GMT") return -1;
  DateTime value;
  std::size_t pos = 5;
  bool ok = ReadDigits(text, pos, 2, value.day) && ReadChar(text, pos, ' ');
  std::size_t month_index = 0;
  // The fixed length of 29 keeps this within the text even if the day failed to read. An unknown
  // name ends at index 12, so the month becomes 13 and validation rejects it.
  while (month_index < kMonthNames.size() && kMonthNames[month_index] != text.substr(pos, 3)) {
    ++month_index;
  }
  value.month = static_cast<std::int32_t>(month_index + 1);
  pos += 3;
  ok = ok && ReadChar(text, pos, ' ') && ReadDigits(text, pos, 4, value.year) &&
       ReadChar(text, pos, ' ') && ReadDigits(text, pos, 2, value.hour) &&
       ReadChar(text, pos, ':') && ReadDigits(text, pos, 2, value.minute) &&
       ReadChar(text, pos, ':') && ReadDigits(text, pos, 2, value.second) &&
       ReadChar(text, pos, ' ');
  // The weekday must also match the date: 6 November 1994 is accepted only as "Sun".
  if (!ok || !IsValidDateTime(value) || kDayNames[WeekDay(value)] != text.substr(0, 3)) return -1;
  universal = value;
  return 0;
}

std::string DateTime2ISOStr(const DateTime& universal) {
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", universal.year, universal.month,
                     universal.day, universal.hour, universal.minute, universal.second);
}

int ISOStr2DateTime(std::string_view text, DateTime& universal) {
  DateTime value;
  std::size_t pos = 0;
  bool ok = ReadDigits(text, pos, 4, value.year) && ReadChar(text, pos, '-') &&
            ReadDigits(text, pos, 2, value.month) && ReadChar(text, pos, '-') &&
            ReadDigits(text, pos, 2, value.day);
  // The time is optional, but after the "T" or blank at least hours and minutes must follow.
  if (ok && (ReadChar(text, pos, 'T') || ReadChar(text, pos, ' '))) {
    ok = ReadDigits(text, pos, 2, value.hour) && ReadChar(text, pos, ':') &&
         ReadDigits(text, pos, 2, value.minute);
    if (ok && ReadChar(text, pos, ':')) {
      ok = ReadDigits(text, pos, 2, value.second);
      std::int32_t fraction;
      if (ok && ReadChar(text, pos, '.')) {
        // One digit is required after the point; the loop skips the others, and the fraction is
        // dropped.
        ok = ReadDigits(text, pos, 1, fraction);
        while (ReadDigits(text, pos, 1, fraction)) continue;
      }
    }
  }
  std::int64_t offset_seconds = 0;
  if (!ok || !ReadZoneOffset(text, pos, offset_seconds) || !IsValidDateTime(value)) return -1;
  // The offset is what local time is ahead of UTC, so it is taken off: 12:00+02:00 becomes 10:00.
  AddSeconds(value, -offset_seconds);
  // The shift can push a date at the edge of the year range out of it.
  if (!IsValidDateTime(value)) return -1;
  universal = value;
  return 0;
}

}  // namespace WytGuiBase

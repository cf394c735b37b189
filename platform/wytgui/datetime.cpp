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

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 of any year, month and day: months outside 1..12 and
// days outside the month carry over, so records without a date work too.
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
  year += FloorDiv(month - 1, 12);
  month -= FloorDiv(month - 1, 12) * 12;
  year -= month <= 2;
  const std::int64_t era = FloorDiv(year, 400);
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468 + (day - 1);
}

std::int64_t DaysOf(const DateTime& date) { return DaysFromCivil(date.year, date.month, date.day); }

void SetCivilFromDays(std::int64_t days, DateTime& date) {
  days += 719468;
  const std::int64_t era = FloorDiv(days, 146097);
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  const std::int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  date.year = static_cast<std::int32_t>(yearOfEra + era * 400 + (month <= 2));
  date.month = static_cast<std::int32_t>(month);
  date.day = static_cast<std::int32_t>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
}

// 0 Sunday .. 6 Saturday.
int WeekDay(const DateTime& date) {
  const std::int64_t fromThursday = DaysOf(date) + 4;  // 1970-01-01 was a Thursday
  return static_cast<int>(fromThursday - FloorDiv(fromThursday, 7) * 7);
}

std::int64_t SecondOfDay(const DateTime& time) {
  return std::int64_t{time.hour} * 3600 + std::int64_t{time.minute} * 60 + time.second;
}

int Sign(std::int64_t value) { return (value > 0) - (value < 0); }

std::tm ToTm(const DateTime& dateTime) {
  std::tm t{};
  t.tm_year = dateTime.year - 1900;
  t.tm_mon = dateTime.month - 1;
  t.tm_mday = dateTime.day;
  t.tm_hour = dateTime.hour;
  t.tm_min = dateTime.minute;
  t.tm_sec = dateTime.second;
  t.tm_isdst = -1;
  return t;
}

DateTime FromTm(const std::tm& t) {
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

// Reads exactly `count` digits at `pos` and moves past them.
bool ReadDigits(std::string_view text, std::size_t& pos, int count, std::int32_t& value) {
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

bool ReadChar(std::string_view text, std::size_t& pos, char expected) {
  if (pos >= text.size() || text[pos] != expected) return false;
  ++pos;
  return true;
}

// "Z", "+hh:mm", "+hhmm", "+hh" or their "-" forms, up to the end of the text.
bool ReadZoneOffset(std::string_view text, std::size_t pos, std::int64_t& offsetSeconds) {
  offsetSeconds = 0;
  if (pos == text.size()) return true;
  if (text.substr(pos) == "Z") return true;
  const char sign = text[pos++];
  if (sign != '+' && sign != '-') return false;
  std::int32_t hours = 0, minutes = 0;
  if (!ReadDigits(text, pos, 2, hours)) return false;
  if (pos < text.size()) {
    ReadChar(text, pos, ':');
    if (!ReadDigits(text, pos, 2, minutes)) return false;
  }
  if (pos != text.size() || hours > 23 || minutes > 59) return false;
  offsetSeconds = (std::int64_t{hours} * 3600 + minutes * 60) * (sign == '-' ? -1 : 1);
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
  const std::time_t clock = timegm(&t);
  std::tm local{};
  if (!localtime_r(&clock, &local)) return universal;
  return FromTm(local);
}

int GetDaysOfMonth(int year, int month) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return kDays[month - 1] + (month == 2 && leap);
}

bool IsValidDate(const DateTime& date) {
  return date.year >= kMinYear && date.year <= kMaxYear && date.day >= 1 &&
         date.day <= GetDaysOfMonth(date.year, date.month);
}

bool IsValidDateTime(const DateTime& dateTime) {
  return IsValidDate(dateTime) && dateTime.hour >= 0 && dateTime.hour <= 23 &&
         dateTime.minute >= 0 && dateTime.minute <= 59 && dateTime.second >= 0 &&
         dateTime.second <= 59;
}

int CompareDate(const DateTime& a, const DateTime& b) {
  const auto key = [](const DateTime& d) { return std::tie(d.year, d.month, d.day); };
  return key(a) < key(b) ? -1 : key(b) < key(a) ? 1 : 0;
}

int CompareDateTime(const DateTime& a, const DateTime& b) {
  if (int byDate = CompareDate(a, b)) return byDate;
  return Sign(SecondOfDay(a) - SecondOfDay(b));
}

std::int64_t CountSeconds(const DateTime& from, const DateTime& to) {
  return (DaysOf(to) - DaysOf(from)) * kSecondsPerDay + SecondOfDay(to) - SecondOfDay(from);
}

void AddSeconds(DateTime& dateTime, std::int64_t seconds) {
  const std::int64_t total = SecondOfDay(dateTime) + seconds;
  const std::int64_t days = FloorDiv(total, kSecondsPerDay);
  const std::int64_t secondOfDay = total - days * kSecondsPerDay;
  dateTime.hour = static_cast<std::int32_t>(secondOfDay / 3600);
  dateTime.minute = static_cast<std::int32_t>(secondOfDay / 60 % 60);
  dateTime.second = static_cast<std::int32_t>(secondOfDay % 60);
  if (days != 0) AddDays(dateTime, days);
}

void SubSeconds(DateTime& dateTime, std::int64_t seconds) { AddSeconds(dateTime, -seconds); }

void AddDays(DateTime& dateTime, std::int64_t days) {
  SetCivilFromDays(DaysOf(dateTime) + days, dateTime);
}

void GetWeekInYear(const DateTime& date, int& week, int& weekYear) {
  // The week belongs to the year of its Thursday.
  const int isoWeekDay = (WeekDay(date) + 6) % 7;  // 0 Monday .. 6 Sunday
  DateTime thursday = date;
  AddDays(thursday, 3 - isoWeekDay);
  weekYear = thursday.year;
  week = static_cast<int>((DaysOf(thursday) - DaysFromCivil(weekYear, 1, 1)) / 7 + 1);
}

std::string UniversalDateTime2RFC1123Str(const DateTime& universal) {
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
  std::size_t monthIndex = 0;
  while (monthIndex < kMonthNames.size() && kMonthNames[monthIndex] != text.substr(pos, 3)) {
    ++monthIndex;
  }
  value.month = static_cast<std::int32_t>(monthIndex + 1);
  pos += 3;
  ok = ok && ReadChar(text, pos, ' ') && ReadDigits(text, pos, 4, value.year) &&
       ReadChar(text, pos, ' ') && ReadDigits(text, pos, 2, value.hour) &&
       ReadChar(text, pos, ':') && ReadDigits(text, pos, 2, value.minute) &&
       ReadChar(text, pos, ':') && ReadDigits(text, pos, 2, value.second) &&
       ReadChar(text, pos, ' ');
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
  if (ok && (ReadChar(text, pos, 'T') || ReadChar(text, pos, ' '))) {
    ok = ReadDigits(text, pos, 2, value.hour) && ReadChar(text, pos, ':') &&
         ReadDigits(text, pos, 2, value.minute);
    if (ok && ReadChar(text, pos, ':')) {
      ok = ReadDigits(text, pos, 2, value.second);
      std::int32_t fraction;
      if (ok && ReadChar(text, pos, '.')) {
        ok = ReadDigits(text, pos, 1, fraction);
        while (ReadDigits(text, pos, 1, fraction)) continue;
      }
    }
  }
  std::int64_t offsetSeconds = 0;
  if (!ok || !ReadZoneOffset(text, pos, offsetSeconds) || !IsValidDateTime(value)) return -1;
  AddSeconds(value, -offsetSeconds);
  if (!IsValidDateTime(value)) return -1;
  universal = value;
  return 0;
}

}  // namespace WytGuiBase

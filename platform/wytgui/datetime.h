// Calendar date and time of day as six numbers, with calendar arithmetic,
// local/universal conversion in the process time zone (TZ) and the RFC 1123
// and ISO 8601 texts. The calendar is the proleptic Gregorian one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace WytGuiBase {

struct DateTime {
  std::int32_t year = 0;
  std::int32_t month = 0;   // 1..12
  std::int32_t day = 0;     // 1..31
  std::int32_t hour = 0;    // 0..23
  std::int32_t minute = 0;  // 0..59
  std::int32_t second = 0;  // 0..59

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

// Years 1 to 4095: what a packed kernel date-time holds.
inline constexpr std::int32_t kMinYear = 1;
inline constexpr std::int32_t kMaxYear = 4095;

// Local now, to the second. False only when the clock cannot be read.
bool GetCurrentDateTime(DateTime& now);
bool GetCurrentDate(int& day, int& month, int& year);

// Conversions between local time (process time zone, daylight saving
// included) and universal time. A date-time that is not valid comes back
// unchanged.
DateTime GetUniversalDateTime(const DateTime& local);
DateTime GetLocalDateTime(const DateTime& universal);

// Days of a month (28 to 31); 0 for a month outside 1..12.
int GetDaysOfMonth(int year, int month);
// A real calendar day with the year in kMinYear..kMaxYear; the time is not looked at.
bool IsValidDate(const DateTime& date);
// A valid date and a time from 00:00:00 to 23:59:59.
bool IsValidDateTime(const DateTime& date_time);

// -1, 0 or 1 as `a` is earlier than, the same as or later than `b`; CompareDate
// looks at the day only.
int CompareDate(const DateTime& a, const DateTime& b);
int CompareDateTime(const DateTime& a, const DateTime& b);

// Seconds from `from` to `to`, negative when `to` is earlier. Records without
// a date (all date fields 0) count as the same day, so two times of day give
// the seconds between them.
std::int64_t CountSeconds(const DateTime& from, const DateTime& to);

// Move a date-time along the calendar. A move that stays within the day
// leaves the date fields alone, so a time of day without a date stays one.
void AddSeconds(DateTime& date_time, std::int64_t seconds);
void SubSeconds(DateTime& date_time, std::int64_t seconds);
void AddDays(DateTime& date_time, std::int64_t days);

// ISO 8601 week (1..53) and the year the week belongs to: weeks start on
// Monday, week 1 is the one holding the year's first Thursday.
void GetWeekInYear(const DateTime& date, int& week, int& week_year);

// "Sun, 06 Nov 1994 08:49:37 GMT". The parse takes exactly that form (the day
// name must match the date) and answers 0, or -1 with `universal` untouched.
std::string UniversalDateTime2RFC1123Str(const DateTime& universal);
int RFC1123Str2UniversalDateTime(std::string_view text, DateTime& universal);

// "2024-03-05T14:07:09Z".
std::string DateTime2ISOStr(const DateTime& universal);
// Reads "yyyy-mm-dd", optionally followed by "T" (or a blank) and "hh:mm" or
// "hh:mm:ss" with an optional fraction (dropped), then an optional zone: "Z",
// "+hh:mm", "+hhmm" or "+hh" (or "-"). The result is universal time; a text
// without a zone is taken as universal already. 0 on success, else -1 with
// `universal` untouched.
int ISOStr2DateTime(std::string_view text, DateTime& universal);

}  // namespace WytGuiBase

/*
 * Checks the calendar arithmetic, zone conversion and text forms of DateTime against fixed
 * expected values, mostly by walking tables of cases and comparing whole records with the
 * defaulted equality. At builds the records, valid or not. The conversion tests first set the
 * process zone through UseTimeZone, since local time follows TZ; the last one compares the clock
 * reading with gmtime_r instead of a fixed value. Parse tests that expect refusal also check that
 * the output record kept its earlier value.
 */
#include "wytgui/datetime.h"

#include "wytgui/setup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <vector>

namespace WytGuiBase {
namespace {

// Nothing is checked here, so tests can build impossible dates and times of day without a date (0,
// 0, 0). The time defaults to midnight.
DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return {year, month, day, hour, minute, second};
}

// Each test runs in its own process, so setting the zone does not leak.
void UseTimeZone(const char* posix_zone) {
  setenv("TZ", posix_zone, 1);
  // The reentrant conversion functions of the C library need not reread TZ by themselves, so tzset
  // makes the new value take effect.
  tzset();
}

TEST(DateTimeTest, DaysOfMonthAndValidity) {
  EXPECT_EQ(GetDaysOfMonth(2024, 2), 29);
  EXPECT_EQ(GetDaysOfMonth(2023, 2), 28);
  // 1900 divides by 100 but not by 400, so it is a common year; 2000 divides by 400 and keeps its
  // 29 February.
  EXPECT_EQ(GetDaysOfMonth(1900, 2), 28);
  EXPECT_EQ(GetDaysOfMonth(2000, 2), 29);
  EXPECT_EQ(GetDaysOfMonth(2023, 4), 30);
  EXPECT_EQ(GetDaysOfMonth(2023, 12), 31);
  EXPECT_EQ(GetDaysOfMonth(2023, 0), 0);
  EXPECT_EQ(GetDaysOfMonth(2023, 13), 0);

  EXPECT_TRUE(IsValidDateTime(At(2024, 2, 29, 23, 59, 59)));
  EXPECT_TRUE(IsValidDateTime(At(kMaxYear, 12, 31)));
  EXPECT_TRUE(IsValidDate(At(2024, 4, 30, 99)));  // the time is not looked at
  // The records step just outside the bounds: day 29 in a common February, years 0 and 4096, hour
  // 24, second 60. The last one, without a date, is not valid even though CountSeconds and
  // AddSeconds accept it.
  for (const DateTime& bad : {At(2023, 2, 29), At(2024, 4, 31), At(2024, 1, 0), At(0, 1, 1),
                              At(kMaxYear + 1, 1, 1), At(2024, 1, 1, 24), At(2024, 1, 1, 0, 60),
                              At(2024, 1, 1, 0, 0, 60), At(2024, 1, 1, -1), At(0, 0, 0)}) {
    EXPECT_FALSE(IsValidDateTime(bad)) << bad.year << "-" << bad.month << "-" << bad.day;
  }
}

TEST(DateTimeTest, CompareByDayAndBySecond) {
  EXPECT_EQ(CompareDate(At(2024, 3, 5, 8), At(2024, 3, 5, 20)), 0);
  EXPECT_EQ(CompareDateTime(At(2024, 3, 5, 8), At(2024, 3, 5, 20)), -1);
  // The earlier record has the later time of day, so the day alone must decide.
  EXPECT_EQ(CompareDate(At(2024, 3, 6), At(2024, 3, 5, 23, 59, 59)), 1);
  EXPECT_EQ(CompareDate(At(2023, 12, 31), At(2024, 1, 1)), -1);
  EXPECT_EQ(CompareDateTime(At(2024, 1, 1, 0, 0, 1), At(2024, 1, 1)), 1);
  EXPECT_EQ(CompareDateTime(At(2024, 1, 1, 1, 2, 3), At(2024, 1, 1, 1, 2, 3)), 0);
}

TEST(DateTimeTest, CountSecondsAcrossMonthAndYearEnds) {
  EXPECT_EQ(CountSeconds(At(2023, 12, 31, 23, 59, 59), At(2024, 1, 1)), 1);
  EXPECT_EQ(CountSeconds(At(2024, 1, 1), At(2023, 12, 31, 23, 59, 59)), -1);
  // 29 February 2024 lies between, hence two days; the same span in 2023 is one.
  EXPECT_EQ(CountSeconds(At(2024, 2, 28), At(2024, 3, 1)), 2 * 86400);
  EXPECT_EQ(CountSeconds(At(2023, 2, 28), At(2023, 3, 1)), 86400);
  EXPECT_EQ(CountSeconds(At(2000, 1, 1), At(2001, 1, 1)), 366 * 86400);
  EXPECT_EQ(CountSeconds(At(1900, 1, 1), At(1901, 1, 1)), 365 * 86400);
  // Times of day without a date.
  EXPECT_EQ(CountSeconds(At(0, 0, 0), At(0, 0, 0, 23, 59, 59)), 86399);
}

TEST(DateTimeTest, AddSecondsCarriesIntoTheCalendar) {
  struct Case {
    DateTime from;
    std::int64_t seconds;
    DateTime expected;
  };
  // 31 January 2024 plus 29 days is 29 February, so 30 days reach 1 March. In the last case 3661
  // is 3600 + 60 + 1, and the date fields stay 0.
  const std::vector<Case> cases = {
      {At(2024, 2, 28, 23, 59, 59), 1, At(2024, 2, 29)},
      {At(2023, 2, 28, 23, 59, 59), 1, At(2023, 3, 1)},
      {At(2024, 12, 31, 23, 59, 59), 1, At(2025, 1, 1)},
      {At(2024, 1, 1), -1, At(2023, 12, 31, 23, 59, 59)},
      {At(2024, 3, 1, 12), -86400, At(2024, 2, 29, 12)},
      {At(2024, 1, 31, 10), 30 * 86400LL, At(2024, 3, 1, 10)},
      {At(0, 0, 0), 3661, At(0, 0, 0, 1, 1, 1)},  // a time of day stays one
  };
  for (const auto& c : cases) {
    DateTime moved = c.from;
    AddSeconds(moved, c.seconds);
    EXPECT_EQ(moved, c.expected) << c.seconds;
    // Counting must give back the seconds added, and subtracting them must restore the start, so
    // each row checks three functions against each other.
    EXPECT_EQ(CountSeconds(c.from, moved), c.seconds);
    SubSeconds(moved, c.seconds);
    EXPECT_EQ(moved, c.from);
  }
  DateTime date = At(2024, 1, 31, 7);
  AddDays(date, 29);
  EXPECT_EQ(date, At(2024, 2, 29, 7));
  // 365 days back from 29 February 2024 is 1 March 2023; one more gives 28 February.
  AddDays(date, -366);
  EXPECT_EQ(date, At(2023, 2, 28, 7));
}

TEST(DateTimeTest, IsoWeeksAcrossYearEnds) {
  struct Case {
    DateTime date;
    int week, week_year;
  };
  // The Thursday of a week decides its year. 1 January 2005 is a Saturday whose Thursday was 30
  // December 2004, so it falls in week 53 of 2004; 31 December 2007 is a Monday whose Thursday is
  // 3 January 2008, so it opens week 1 of 2008.
  const std::vector<Case> cases = {
      {At(2005, 1, 1), 53, 2004},   {At(2005, 1, 2), 53, 2004},  {At(2005, 1, 3), 1, 2005},
      {At(2005, 12, 31), 52, 2005}, {At(2007, 1, 1), 1, 2007},   {At(2007, 12, 30), 52, 2007},
      {At(2007, 12, 31), 1, 2008},  {At(2008, 12, 29), 1, 2009}, {At(2009, 12, 31), 53, 2009},
      {At(2010, 1, 3), 53, 2009},   {At(2010, 1, 4), 1, 2010},   {At(2024, 3, 5), 10, 2024},
  };
  for (const auto& c : cases) {
    int week = 0, week_year = 0;
    GetWeekInYear(c.date, week, week_year);
    EXPECT_EQ(week, c.week) << c.date.year << "-" << c.date.month << "-" << c.date.day;
    EXPECT_EQ(week_year, c.week_year) << c.date.year << "-" << c.date.month << "-" << c.date.day;
  }
}

TEST(DateTimeTest, Rfc1123RoundTrip) {
  EXPECT_EQ(UniversalDateTime2RFC1123Str(At(1994, 11, 6, 8, 49, 37)),
            "Sun, 06 Nov 1994 08:49:37 GMT");
  EXPECT_EQ(UniversalDateTime2RFC1123Str(At(2024, 2, 29)), "Thu, 29 Feb 2024 00:00:00 GMT");
  for (const DateTime& value :
       {At(1994, 11, 6, 8, 49, 37), At(2024, 2, 29), At(1, 1, 1), At(2023, 12, 31, 23, 59, 59)}) {
    DateTime back;
    ASSERT_EQ(RFC1123Str2UniversalDateTime(UniversalDateTime2RFC1123Str(value), back), 0);
    EXPECT_EQ(back, value);
  }
}

TEST(DateTimeTest, Rfc1123RefusesOtherForms) {
  // 6 November 1994 was a Sunday, so "Mon" fails on the day name alone. The RFC 850 and asctime
  // forms are refused too, as is a trailing blank.
  for (const char* text : {"", "Mon, 06 Nov 1994 08:49:37 GMT", "Sun, 06 Nov 1994 08:49:37 UTC",
                           "Sun, 6 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT",
                           "Sun Nov  6 08:49:37 1994", "Fri, 31 Nov 1994 08:49:37 GMT",
                           "Sun, 06 Nov 1994 24:49:37 GMT", "Sun, 06 Nov 1994 08:49:37 GMT ",
                           "Sun, 06 Nox 1994 08:49:37 GMT"}) {
    // A valid, unrelated date makes a partly written result visible.
    DateTime value = At(2000, 1, 1);
    EXPECT_EQ(RFC1123Str2UniversalDateTime(text, value), -1) << text;
    EXPECT_EQ(value, At(2000, 1, 1));
  }
}

TEST(DateTimeTest, IsoWriteAndParse) {
  EXPECT_EQ(DateTime2ISOStr(At(2024, 3, 5, 14, 7, 9)), "2024-03-05T14:07:09Z");
  struct Case {
    const char* text;
    DateTime expected;
  };
  // The offset is subtracted to reach universal time: 00:30 at +0100 is 23:30 the day before, and
  // 23:30 at -01 is 00:30 the next day, here in the next year.
  const std::vector<Case> cases = {
      {"2024-03-05T14:07:09Z", At(2024, 3, 5, 14, 7, 9)},
      {"2024-03-05T14:07:09", At(2024, 3, 5, 14, 7, 9)},
      {"2024-03-05 14:07", At(2024, 3, 5, 14, 7)},
      {"2024-03-05", At(2024, 3, 5)},
      {"2024-03-05T14:07:09.123456Z", At(2024, 3, 5, 14, 7, 9)},
      {"2024-03-05T14:07:09+01:00", At(2024, 3, 5, 13, 7, 9)},
      {"2024-03-05T00:30:00+0100", At(2024, 3, 4, 23, 30)},
      {"2024-12-31T23:30:00-01", At(2025, 1, 1, 0, 30)},
  };
  for (const auto& c : cases) {
    DateTime value;
    ASSERT_EQ(ISOStr2DateTime(c.text, value), 0) << c.text;
    EXPECT_EQ(value, c.expected) << c.text;
  }
}

TEST(DateTimeTest, IsoRefusesMalformedOrInvalidTexts) {
  // The text for year 1 is well formed, but its offset moves it into year 0, below kMinYear, so
  // the range must be checked after the shift.
  for (const char* text : {"", "2024-3-5", "2024-03-05T", "2024-02-30T00:00:00Z",
                           "2024-03-05T24:00:00", "2024-03-05T14:07:60Z", "2024-03-05T14:07:09X",
                           "2024-03-05T14:07:09+1", "2024-03-05T14:07:09+01:",
                           "2024-03-05T14:07:09+24:00", "20240305T140709Z", "2024-03-05T14:07:09.Z",
                           "2024-03-05T14:07:09Z ", "0001-01-01T00:30:00+01:00", " 2024-03-05"}) {
    DateTime value = At(2000, 1, 1);
    EXPECT_EQ(ISOStr2DateTime(text, value), -1) << text;
    EXPECT_EQ(value, At(2000, 1, 1));
  }
}

TEST(DateTimeTest, LocalAndUniversalFollowTheProcessZone) {
  // POSIX zone strings count west as positive, so -1 is one hour ahead of universal time. Summer
  // time, two hours ahead, runs from the last Sunday of March to the last Sunday of October.
  UseTimeZone("CET-1CEST,M3.5.0,M10.5.0/3");
  EXPECT_EQ(GetUniversalDateTime(At(2024, 1, 15, 12)), At(2024, 1, 15, 11));
  EXPECT_EQ(GetUniversalDateTime(At(2024, 7, 1, 1)), At(2024, 6, 30, 23));
  EXPECT_EQ(GetLocalDateTime(At(2024, 6, 30, 23)), At(2024, 7, 1, 1));
  EXPECT_EQ(GetLocalDateTime(At(2023, 12, 31, 23, 30)), At(2024, 1, 1, 0, 30));
  EXPECT_EQ(GetLocalDateTime(At(2024, 2, 30)), At(2024, 2, 30));  // invalid: unchanged
}

TEST(DateTimeTest, CurrentDateTimeIsLocalNow) {
  UseTimeZone("XYZ-3");
  // The bias is in minutes and negative east of Greenwich: local time plus the bias gives
  // universal time.
  EXPECT_EQ(Setup::GetRealTimeZoneBias(), -180);
  DateTime now;
  ASSERT_TRUE(GetCurrentDateTime(now));
  ASSERT_TRUE(IsValidDateTime(now));
  const std::time_t clock = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&clock, &utc);
  // The tm structure counts years from 1900 and months from 0.
  const DateTime expected =
      At(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  // The clock is read twice, so a second may turn between the readings; the bound of 2 allows for
  // that.
  EXPECT_LE(std::abs(CountSeconds(GetUniversalDateTime(now), expected)), 2);
  int day = 0, month = 0, year = 0;
  ASSERT_TRUE(GetCurrentDate(day, month, year));
  EXPECT_TRUE(IsValidDate(At(year, month, day)));
}

}  // namespace
}  // namespace WytGuiBase

/*
 * Checks the date and time texts under the default Setup and under changed orders and separators.
 * The tables keep apart the three outcomes of the readers: complete, incomplete and invalid. They
 * also check that a failed read leaves the caller's values alone.
 */
#include "wytgui/datetext.h"

#include "wytgui/setup.h"

#include <gtest/gtest.h>

#include <vector>

namespace WytGuiBase {
namespace {

class DateTextTest : public ::testing::Test {
 protected:
  // Some tests change the Setup, which would otherwise stay in force for the tests after them.
  void TearDown() override { Setup::Reset(); }
};

TEST_F(DateTextTest, WritesInTheUserOrder) {
  EXPECT_EQ(Date2Str(5, 3, 2024), "05.03.2024");
  EXPECT_EQ(Date2Str(20, 10, 2000).size(), 10u);
  EXPECT_EQ(Time2Str(7, 5), "07:05");
  EXPECT_EQ(Time2Str(7, 5, 9), "07:05:09");
  Setup::Set({.date_separator = '/', .date_format = Setup::kMonthDayYear});
  // The same arguments as above; only order and separator differ.
  EXPECT_EQ(Date2Str(5, 3, 2024), "03/05/2024");
  Setup::Set({.date_separator = '-', .time_separator = '.', .date_format = Setup::kYearMonthDay});
  EXPECT_EQ(Date2Str(5, 3, 2024), "2024-03-05");
  EXPECT_EQ(Time2Str(7, 5, 9), "07.05.09");
}

TEST_F(DateTextTest, Str2DateCompleteIncompleteOrInvalid) {
  struct Case {
    const char* text;
    int result;
    int day, month, year;
  };
  // The incomplete texts are those that more typing could complete. Invalid are dates missing from
  // the calendar, a third field followed by anything, a foreign separator, empty fields, a field
  // of five digits, and a time after the date, which only Str2DateTime reads.
  const std::vector<Case> cases = {
      {"24.12.2024", 0, 24, 12, 2024},
      {" 1.1.2024 ", 0, 1, 1, 2024},
      {"29.02.2024", 0, 29, 2, 2024},
      {"", kIncompleteText, 0, 0, 0},
      {"24", kIncompleteText, 0, 0, 0},
      {"24.", kIncompleteText, 0, 0, 0},
      {"24.12", kIncompleteText, 0, 0, 0},
      {"24.12.", kIncompleteText, 0, 0, 0},
      {"24.2024", kIncompleteText, 0, 0, 0},  // a day completed with the year first
      {"29.02.2023", -1, 0, 0, 0},
      {"31.04.2024", -1, 0, 0, 0},
      {"24.13.2024", -1, 0, 0, 0},
      {"24.12.2024.", -1, 0, 0, 0},
      {"24.12.2024.1", -1, 0, 0, 0},
      {"24/12/2024", -1, 0, 0, 0},
      {"24..2024", -1, 0, 0, 0},
      {".12.2024", -1, 0, 0, 0},
      {"12345.1.2024", -1, 0, 0, 0},
      {"24.12.2024 10:00", -1, 0, 0, 0},
      {"x", -1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // Start at 0, the value expected after a failure, so a stray write to an output would show.
    int day = 0, month = 0, year = 0;
    EXPECT_EQ(Str2Date(c.text, day, month, year), c.result) << c.text;
    EXPECT_EQ(day, c.day) << c.text;
    EXPECT_EQ(month, c.month) << c.text;
    EXPECT_EQ(year, c.year) << c.text;
  }
}

TEST_F(DateTextTest, Str2DateFollowsOrderAndSeparator) {
  int day = 0, month = 0, year = 0;
  Setup::Set({.date_separator = '/', .date_format = Setup::kMonthDayYear});
  EXPECT_EQ(Str2Date("12/24/2024", day, month, year), 0);
  EXPECT_EQ(day, 24);
  EXPECT_EQ(month, 12);
  // With the month first, 24 is read as the month.
  EXPECT_EQ(Str2Date("24/12/2024", day, month, year), -1);
  Setup::Set({.date_separator = '-', .date_format = Setup::kYearMonthDay});
  EXPECT_EQ(Str2Date("2024-02-29", day, month, year), 0);
  EXPECT_EQ(year, 2024);
  EXPECT_EQ(day, 29);
  // Year and month alone are the beginning of a date in this order.
  EXPECT_EQ(Str2Date("2024-02", day, month, year), kIncompleteText);
}

TEST_F(DateTextTest, Str2TimeCompletionSteps) {
  struct Case {
    const char* text;
    int result;
  };
  // "7:00" is only the beginning of a time here, while Str2DateTime accepts it after a date. The
  // dots in "12.00.00" fail because the separator is a colon.
  const std::vector<Case> cases = {
      {"14:07:09", 0},           {"7:00:00", 0},   {"", kIncompleteText}, {"7", kIncompleteText},
      {"7:00", kIncompleteText}, {"24:00:00", -1}, {"12:60:00", -1},      {"12:00:60", -1},
      {"12:00:00:00", -1},       {"12.00.00", -1}, {"7 h", -1},
  };
  for (const auto& c : cases) {
    int hour = -1, minute = -1, second = -1;
    EXPECT_EQ(Str2Time(c.text, hour, minute, second), c.result) << c.text;
  }
  int hour = 0, minute = 0, second = 0;
  ASSERT_EQ(Str2Time("23:59:58", hour, minute, second), 0);
  // One sum checks all three outputs: 82800 + 3540 + 58 = 86398.
  EXPECT_EQ(hour * 3600 + minute * 60 + second, 86398);
}

TEST_F(DateTextTest, Str2DateTimeWithOptionalTime) {
  struct Case {
    const char* text;
    int result;
    DateTime value;
  };
  // A tab or several blanks may separate date and time, and missing time fields are 0. "14:30"
  // alone fails as a date because of its colon, and "24.12" is incomplete as in Str2Date.
  const std::vector<Case> cases = {
      {"24.12.2024 14:30", 0, {2024, 12, 24, 14, 30, 0}},
      {"24.12.2024\t14:30:15", 0, {2024, 12, 24, 14, 30, 15}},
      {"24.12.2024", 0, {2024, 12, 24, 0, 0, 0}},
      {" 24.12.2024  7 ", 0, {2024, 12, 24, 7, 0, 0}},
      {"24.12", kIncompleteText, {}},
      {"24.12.2024 25:00", -1, {}},
      {"24.12.2024 x", -1, {}},
      {"24.12.2024 1:2:3:4", -1, {}},
      {"14:30", -1, {}},
  };
  for (const auto& c : cases) {
    DateTime value;
    EXPECT_EQ(Str2DateTime(c.text, value), c.result) << c.text;
    // Failed reads must leave the default value, which the table writes as {}.
    EXPECT_EQ(value, c.value) << c.text;
  }
}

}  // namespace
}  // namespace WytGuiBase

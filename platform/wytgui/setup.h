// The user's number and date settings. Each thread has its own copy, so a
// request thread carries its user's settings and a test sets the ones it
// needs without touching other threads.
#pragma once

namespace WytGuiBase {

class Setup {
 public:
  // Date orders of GetDateFormatA.
  static constexpr int kDayMonthYear = 0;
  static constexpr int kMonthDayYear = 1;
  static constexpr int kYearMonthDay = 2;

  struct Values {
    char thousand = ',';  // 0: numbers are not grouped
    char comma = '.';     // decimal separator
    char date_separator = '.';
    char time_separator = ':';
    int date_format = kDayMonthYear;
    int first_day_of_week = 1;  // 0 Sunday, 1 Monday, ... 6 Saturday
    int fractions = 2;          // default number of decimals of a float
  };

  // The calling thread's settings.
  static const Values& Get();
  static void Set(const Values& values);
  static void Reset() { Set(Values{}); }

  static char GetThousand() { return Get().thousand; }
  static char GetComma() { return Get().comma; }
  static char GetDateSeparator() { return Get().date_separator; }
  static char GetTimeSeparator() { return Get().time_separator; }
  // 1 = month, day, year; 2 = year, month, day; anything else day, month, year.
  static int GetDateFormatA() { return Get().date_format; }
  static int GetFirstDayOfWeek() { return Get().first_day_of_week; }
  static int GetFractions() { return Get().fractions; }

  // The machine's time-zone bias now, in minutes: universal time is local
  // time plus the bias (so zones east of Greenwich have a negative bias).
  static int GetRealTimeZoneBias();
};

}  // namespace WytGuiBase

// A time span in seconds split into days, hours, minutes and seconds as the
// time span control shows it. An omitted unit is folded into the next
// smaller unit that is shown; when none is, the omitted units are filled
// anyway, so no second of the span is lost.
//
//   TimeSpanParts parts = SplitTimeSpan(93784, {.days = true});
//   // parts.hours 26, parts.minutes 3, parts.seconds 4
#pragma once

#include <cstdint>

// The control's four omit options as given.
struct TimeSpanOmissions {
  bool days = false;
  bool hours = false;
  bool minutes = false;
  bool seconds = false;

  // Hours count as omitted only when days or both smaller units are too.
  bool HoursOmitted() const { return hours && (days || (minutes && seconds)); }
  // Minutes count as omitted only when hours or seconds are too.
  bool MinutesOmitted() const { return minutes && (hours || seconds); }
};

struct TimeSpanParts {
  std::uint64_t days = 0;
  std::uint64_t hours = 0;
  std::uint64_t minutes = 0;
  std::uint64_t seconds = 0;
};

TimeSpanParts SplitTimeSpan(std::uint64_t span, const TimeSpanOmissions& omit);

#include "values/timespansplit.h"

namespace {

constexpr std::uint64_t kDay = 86400;
constexpr std::uint64_t kHour = 3600;
constexpr std::uint64_t kMinute = 60;

// Takes whole `unit`s of `rest` into `part`.
void Take(std::uint64_t& rest, std::uint64_t unit, std::uint64_t& part) {
  part = rest / unit;
  rest %= unit;
}

}  // namespace

TimeSpanParts SplitTimeSpan(std::uint64_t span, const TimeSpanOmissions& omit) {
  const bool hours_omitted = omit.HoursOmitted();
  const bool minutes_omitted = omit.MinutesOmitted();
  TimeSpanParts parts;
  std::uint64_t rest = span;
  if (!omit.days) Take(rest, kDay, parts.days);
  // Hours are taken when shown, or when neither smaller unit is.
  bool take_minutes = true;
  if (!hours_omitted) {
    Take(rest, kHour, parts.hours);
  } else if (rest != 0 && minutes_omitted && omit.seconds) {
    Take(rest, kHour, parts.hours);
  } else if (rest != 0 && minutes_omitted) {
    take_minutes = false;
  }
  // Minutes are taken when shown, or when seconds are not.
  if (take_minutes && (!minutes_omitted || (rest != 0 && omit.seconds))) {
    Take(rest, kMinute, parts.minutes);
  }
  parts.seconds = rest;
  return parts;
}

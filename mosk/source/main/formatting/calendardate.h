// Days of the calendar that cal(1) shows: the Julian calendar up to 2
// September 1752, the Gregorian one from 14 September 1752 on; the eleven
// days between were never counted. Years are astronomical (year 0 is 1 BC).
#pragma once

#include <cstdint>

namespace MoskFormatting {

// The day count of a month (0 for a month outside 1 to 12): February has 29
// days every fourth year before 1752, and under the Gregorian rule after.
int CalendarDaysOfMonth(std::int32_t year, std::int32_t month);

// Month 1 to 12 and a day the month has, not 3 to 13 September 1752.
bool IsCalendarDate(std::int32_t year, std::int32_t month, std::int32_t day);

}  // namespace MoskFormatting

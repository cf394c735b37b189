/*
 * Gives month lengths and date validity across the calendar change of 1752, handling earlier
 * Februaries itself and leaving other months to WytGuiBase.
 */
#include "formatting/calendardate.h"

#include "wytgui/datetime.h"

namespace MoskFormatting {

namespace {

constexpr std::int32_t kReformYear = 1752;
constexpr std::int32_t kReformMonth = 9;
constexpr std::int32_t kFirstDroppedDay = 3;
constexpr std::int32_t kLastDroppedDay = 13;

}  // namespace

int CalendarDaysOfMonth(std::int32_t year, std::int32_t month) {
  // 1700 % 4 is 0, so February 1700 has 29 days here.
  if (year < kReformYear && month == 2) return year % 4 == 0 ? 29 : 28;
  return WytGuiBase::GetDaysOfMonth(year, month);
}

bool IsCalendarDate(std::int32_t year, std::int32_t month, std::int32_t day) {
  if (month < 1 || month > 12 || day < 1 || day > CalendarDaysOfMonth(year, month)) return false;
  // The month's day count ignores the gap, so it is cut out here.
  return !(year == kReformYear && month == kReformMonth && day >= kFirstDroppedDay &&
           day <= kLastDroppedDay);
}

}  // namespace MoskFormatting

/*
 * Formats the two-digit sample time 12:13:14 and returns its byte count.
 */
#include "values/timetextlength.h"

#include "wytgui/datetext.h"

std::int32_t GetTimeTextLength() {
  return static_cast<std::int32_t>(WytGuiBase::Time2Str(12, 13, 14).size());
}

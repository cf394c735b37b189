/*
 * Completes a typed time over a starting time and stores it as a count of seconds.
 */
#include "query/timeofday.h"

#include "query/datetimetext.h"
#include "wytgui/datetime.h"

void ReadTimeOfDay(const WytGuiBase::AnsiStr& text, const JuxLib::CJuxValue& current,
                   JuxLib::CJuxValue* out, HRESULT* status) {
  *status = S_OK;
  if (text.GetLength() == 0) return;
  WytGuiBase::DateTime time;
  // Only the clock fields are taken over, never the date, so 01:30:00 counts as 5400 on whatever
  // day.
  if (current.Scalar().GetTag() == JuxLib::JuxTag::kDateTime) {
    WytGuiBase::DateTime stored;
    JuxLib::CJuxDateTime::Unpack(current, stored);
    time.hour = stored.hour;
    time.minute = stored.minute;
    time.second = stored.second;
  }
  *status = ParseTimeText(text.GetChars(), time);
  if (FAILED(*status)) return;
  *out = JuxLib::CJuxInteger::FromInt64(WytGuiBase::CountSeconds(WytGuiBase::DateTime{}, time));
}

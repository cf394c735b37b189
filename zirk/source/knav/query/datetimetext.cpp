/*
 * Completes typed dates and times by trying the base library's parser again with more text, as
 * long as it answers kIncompleteText. Another result, success or failure, ends the attempts. The
 * Parse functions run the readers on a copy, because ReadTimeText zeroes its fields before it has
 * read anything.
 */
#include "query/datetimetext.h"

#include "query/refusedinput.h"
#include "wytgui/cleanstr.h"
#include "wytgui/datetext.h"
#include "wytgui/setup.h"

#include <string>

namespace {

using WytGuiBase::kIncompleteText;

int ReadDate(const std::string& text, WytGuiBase::DateTime& date) {
  return WytGuiBase::Str2Date(text, date.day, date.month, date.year);
}

int ReadTime(const std::string& text, WytGuiBase::DateTime& time) {
  return WytGuiBase::Str2Time(text, time.hour, time.minute, time.second);
}

// Reads `text` into a copy of `value` and copies it back on success.
template <class Reader>
HRESULT ParseInto(const char* text, WytGuiBase::DateTime& value, Reader reader) {
  WytGuiBase::DateTime read = value;
  if (reader(text, read) != 0) return RefusePostedText();
  value = read;
  return S_OK;
}

}  // namespace

int ReadDateText(const char* text, WytGuiBase::DateTime& date) {
  const std::string typed = text != nullptr ? text : "";
  int result = ReadDate(typed, date);
  if (result != kIncompleteText || typed.empty()) return result;
  int day = 0;
  int month = 0;
  int year = 0;
  if (!WytGuiBase::GetCurrentDate(day, month, year)) return kIncompleteText;
  const std::string separator(1, WytGuiBase::Setup::GetDateSeparator());
  // The year is tried first: with a dot as separator and 2024 as the current year, «1.5» is read
  // as «1.5.2024». Only when that is still incomplete does the month join in.
  result = ReadDate(typed + separator + std::to_string(year), date);
  if (result != kIncompleteText) return result;
  switch (WytGuiBase::Setup::GetDateFormatA()) {
    case WytGuiBase::Setup::kDayMonthYear:
      return ReadDate(typed + separator + std::to_string(month) + separator + std::to_string(year),
                      date);
    case WytGuiBase::Setup::kMonthDayYear:
      // The typed part is the day here, so the month goes in front: with a slash, «1» typed in May
      // 2024 becomes «5/1/2024».
      return ReadDate(std::to_string(month) + separator + typed + separator + std::to_string(year),
                      date);
    default:
      return kIncompleteText;
  }
}

int ReadTimeText(const char* text, WytGuiBase::DateTime& time) {
  time.hour = 0;
  time.minute = 0;
  time.second = 0;
  if (WytGuiBase::IsEmptyStr(text)) return 0;
  std::string typed = text;
  const std::string completion = std::string(1, WytGuiBase::Setup::GetTimeSeparator()) + "00";
  int result = ReadTime(typed, time);
  // Two rounds are enough for an hour alone: with a colon as separator, «14» becomes «14:00» and
  // then «14:00:00».
  for (int added = 0; added < 2 && result == kIncompleteText; ++added) {
    typed += completion;
    result = ReadTime(typed, time);
  }
  return result;
}

HRESULT ParseDateText(const char* text, WytGuiBase::DateTime& value) {
  return ParseInto(text, value, ReadDateText);
}

HRESULT ParseTimeText(const char* text, WytGuiBase::DateTime& value) {
  return ParseInto(text, value, ReadTimeText);
}

#include "h/datetimetext.h"

#include "h/juxrefs.h"
#include "wytgui/datetext.h"
#include "wytgui/valueformatter.h"

#include <string>

namespace {

// The pattern resource of a code with a pattern; null for any other code.
JuxLib::CJuxStringCache* FindPattern(std::int32_t code) {
  switch (code) {
    case 201:
      return JuxStringRef_StrDateTimePattern201();
    case 202:
      return JuxStringRef_StrDateTimePattern202();
    case 203:
      return JuxStringRef_StrDateTimePattern203();
    case kDateTimeFormatFullHour:
      return JuxStringRef_StrDateTimePattern204();
    case 205:
      return JuxStringRef_StrDateTimePattern205();
    case 206:
      return JuxStringRef_StrDateTimePattern206();
    default:
      return nullptr;
  }
}

std::string DateAndTime(const WytGuiBase::DateTime& value, bool short_form) {
  const std::string time = short_form
                               ? WytGuiBase::Time2Str(value.hour, value.minute)
                               : WytGuiBase::Time2Str(value.hour, value.minute, value.second);
  return WytGuiBase::Date2Str(value.day, value.month, value.year) + " " + time;
}

}  // namespace

HRESULT FormatDateTimeText(WytGuiBase::AnsiStr& text, const WytGuiBase::DateTime& value,
                           std::int32_t code, bool short_form) {
  if (!WytGuiBase::IsValidDateTime(value)) {
    text = WytGuiBase::AnsiStr(JuxStringRef_StrInvalidDateTime()->GetChars());
    return S_OK;
  }
  const JuxLib::CJuxStringCache* pattern = FindPattern(code);
  if (pattern == nullptr) {
    text = WytGuiBase::AnsiStr(DateAndTime(value, short_form));
    return S_OK;
  }
  const WytGuiBase::FormattingPattern parsed(pattern->GetChars());
  if (parsed.IsEmpty()) return S_OK;
  WytGuiBase::DateTime shown = value;
  if (code == kDateTimeFormatFullHour) shown.minute = shown.second = 0;
  text = WytGuiBase::AnsiStr(
      WytGuiBase::ValueFormatter::Format(parsed, WytGuiBase::DateTimeFormattingData(shown)));
  return S_OK;
}

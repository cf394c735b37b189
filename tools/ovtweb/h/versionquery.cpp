/*
 * Turns a stored local date-time into a URL query by way of its universal ISO text.
 */
#include "h/versionquery.h"

#include "wytgui/datetime.h"

#include <algorithm>
#include <string>

WytGuiBase::AnsiStr DateTimeVersionQuery(const JuxLib::CJuxValue& date_time) {
  // An unset value gives an empty text, without even the "?".
  if (JuxLib::IsEmptyValue(date_time)) return {};
  WytGuiBase::DateTime local;
  JuxLib::CJuxDateTime::Unpack(date_time, local);
  std::string iso = WytGuiBase::DateTime2ISOStr(WytGuiBase::GetUniversalDateTime(local));
  std::erase_if(iso, [](char c) { return c == ' ' || c == ':' || c == '-'; });
  return WytGuiBase::AnsiStr(("?" + iso).c_str());
}

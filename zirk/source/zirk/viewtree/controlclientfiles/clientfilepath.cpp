#include "viewtree/controlclientfiles/clientfilepath.h"

#include "h/juxrefs.h"
#include "wytgui/datetime.h"

#include <string>

WytGuiBase::AnsiStr MakeVersionQuery(const JuxLib::CJuxValue& date_time) {
  if (JuxLib::IsEmptyValue(date_time)) return {};
  WytGuiBase::DateTime local;
  JuxLib::CJuxDateTime::Unpack(date_time.Scalar(), local);
  std::string query = "?";
  for (const char c : WytGuiBase::DateTime2ISOStr(WytGuiBase::GetUniversalDateTime(local))) {
    if (c != ' ' && c != ':' && c != '-') query += c;
  }
  return WytGuiBase::AnsiStr(query.c_str());
}

WytGuiBase::AnsiStr GetEntryReference(const JuxLib::CJuxAggregate& entry) {
  JuxLib::CJuxObject object = AggregateGetObject_fileobject(entry);
  if (JuxLib::IsEmptyValue(object)) object = AggregateGetObject_objcomponent(entry);
  if (JuxLib::IsEmptyValue(object)) return {};
  return JuxLib::CJuxString::ToAnsiStr(object.GetSimpleReference(false));
}

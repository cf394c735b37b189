/*
 * Turns a date-time record into its condition literal, checking the kernel's conversion result
 * before `out` is touched.
 */
#include "query/datetimeliteral.h"

#include "h/juxvalue.h"
#include "query/refusedinput.h"

#include <string>

HRESULT FormatDateTimeLiteral(const WytGuiBase::DateTime& record, WytGuiBase::AnsiStr& out) {
  const JuxLib::CJuxDateTime value = JuxLib::CJuxDateTime::FromDateTime(record);
  if (FAILED(value.GetResult())) return RefusePostedText();
  out.Append(JuxLib::CJuxString::ConvertToString(value));
  return S_OK;
}

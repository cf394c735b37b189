/*
 * Splits the value of a control's action into the application to call and the named arguments of
 * that call. SetApplicationCallArguments picks the shape by type, leaves the string form to
 * ReadStringForm and then reads the overlay flag, which both shapes keep third.
 */
#include "framework/applicationcall.h"

#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"

namespace {

using JuxLib::CJuxType;
using JuxLib::CJuxValue;

// The application the string form names by its address, and its argument
// string when the list has one.
HRESULT ReadStringForm(const JuxLib::CJuxValueArray& list, CJuxValue* application,
                       JuxLib::CJuxDictionary& arguments) {
  // The count is checked before each read, so a one-element list sets the application alone.
  if (list.GetCount() < 1) return S_OK;
  const JuxLib::CJuxString address = JuxLib::CJuxString::FromValue(list[0]);
  *application = JuxLib::CJuxRuntime::GetObjectA(address.GetChars(), true);
  if (list.GetCount() < 2) return S_OK;
  JuxLib::CJuxString text = JuxLib::CJuxString::FromValue(list[1]);
  return arguments.SetEntryValue("sys_applicationarguments", text);
}

}  // namespace

HRESULT SetApplicationCallArguments(const std::int32_t*, const CJuxValue& call,
                                    CJuxValue* application, JuxLib::CJuxDictionary& arguments) {
  JuxLib::CJuxValueArray list;
  if (const HRESULT taken = list.Assign(call); FAILED(taken)) return taken;
  HRESULT result = S_OK;
  if (call.GetType() == CJuxType::STRINGARRAY) {
    result = ReadStringForm(list, application, arguments);
  } else if (list.GetCount() > 1 && list[0].GetType() == CJuxType::OBJECT) {
    *application = list[1];
    result = arguments.SetEntryValue("sys_action", list[0]);
  } else {
    // A lone action object with no application after it ends here too.
    return S_OK;
  }
  // A failed write above is returned as it is, not hidden by this one.
  if (list.GetCount() > 2 && SUCCEEDED(result)) {
    result = arguments.SetEntryValue("sys_isoverlay",
                                     JuxLib::CJuxBoolean::FromBool(list[2].ToBoolean()));
  }
  return result;
}

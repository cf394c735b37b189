/*
 * Joins an object's address and the request's argument text into one query string.
 */
#include "viewcache/viewrequestquery.h"

#include "juxlib/lock.h"
#include "request/appcontrol.h"
#include "request/serialcontext.h"

HRESULT BuildViewRequestQuery(APPControl* adapter, const JuxLib::CJuxObject& object,
                              std::string& out) {
  CZIRKControl* control = adapter != nullptr ? adapter->GetControl() : nullptr;
  if (control == nullptr) return E_POINTER;
  WytGuiBase::AnsiStr arguments;
  {
    // The inner block ends the serial section once the argument text is fetched; the string is
    // built outside it.
    const JuxLib::JuxSection serial(kSerialContext);
    arguments = control->GetArgumentText();
  }
  out.clear();
  out.reserve(256);
  out += "ax=";
  out += JuxLib::CJuxString::GetChars(object.GetAddress());
  out += arguments.View();
  if (control->IsSpFlag()) out += "&sp=1";
  return S_OK;
}

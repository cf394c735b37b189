/*
 * Copies the setting enumeration found on an application object into the control; an object
 * without one leaves the control's earlier setting in place.
 */
#include "h/juxrefs.h"
#include "request/appcontrol.h"

HRESULT APPControl::KeepApplicationEnumeration(const JuxLib::CJuxTransaction& transaction,
                                               const JuxLib::CJuxObject& application) {
  CZIRKControl* control = DataControl();
  if (control == nullptr) return E_POINTER;
  const JuxLib::CJuxEnum setting = ObjectGetEnum_applicationsetting(application, transaction);
  if (JuxLib::HasValue(setting)) control->ApplicationSetting() = setting;
  return S_OK;
}

/*
 * Answers questions about the control a request is attached to: its dispatcher, posted values,
 * parameter list, error state and serial context. A missing control gives an empty or null answer,
 * or E_POINTER where an HRESULT is returned. The reads of the theme and the response kind are made
 * inside the kSerialContext section.
 */
#include "h/juxvaluearray.h"
#include "juxlib/lock.h"
#include "request/appcontrol.h"
#include "request/serialcontext.h"

JuxLib::CJuxValue APPControl::GetDispatcher() const {
  return control_ != nullptr ? control_->GetProfileObject() : JuxLib::CJuxValue();
}

HRESULT APPControl::GetFormValue(std::string_view name, WytGuiBase::AnsiStr* value) {
  CZIRKControl* control = DataControl();
  if (control == nullptr || value == nullptr) return E_POINTER;
  return control->GetFormValue(name, value);
}

JuxLib::CJuxValue APPControl::GetUIParameterList() const {
  CZIRKControl* control = DataControl();
  if (control == nullptr || JuxLib::IsEmptyValueList(control->PostCommitUIList())) {
    return JuxLib::CJuxValueArray();
  }
  return control->PostCommitUIList();
}

bool APPControl::HasErrorApplication() const {
  CZIRKControl* control = DataControl();
  return control != nullptr && JuxLib::HasValue(control->ErrorApplication());
}

JuxLib::CJuxValue APPControl::GetSerialContextValue() const {
  if (control_ == nullptr) return JuxLib::CJuxValue();
  const JuxLib::JuxSection serial(kSerialContext);
  return control_->GetTheme();
}

// Null means that there is no control or that its response kind is kNoOutput; otherwise the caller
// gets a pointer to the list, not a copy.
JuxLib::CJuxValueArray* APPControl::GetSerialContext() const {
  if (control_ == nullptr) return nullptr;
  CZIRKControl::ResponseKind kind;
  {
    const JuxLib::JuxSection serial(kSerialContext);
    kind = control_->GetResponseKind();
  }
  return kind != CZIRKControl::kNoOutput ? &control_->SerialContextList() : nullptr;
}

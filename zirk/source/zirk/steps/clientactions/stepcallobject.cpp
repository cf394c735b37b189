#include "steps/clientactions/stepcallobject.h"

#include "juxlib/method.h"

JuxLib::CJuxValue StepCallObject::Wrap(const JuxLib::CJuxMethod& method) {
  ComPtr<ComObject<StepCallObject>> call = ComObject<StepCallObject>::Create();
  if (!call) return JuxLib::CJuxValue();
  call->method_ = JuxLib::CopyMethod(method);
  return JuxLib::CJuxInterface::FromPointer(static_cast<IOVTZIRKStepCall*>(call.Get()));
}

HRESULT StepCallObject::GetMethod(JuxLib::CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  *method = JuxLib::CopyMethod(method_);
  return S_OK;
}

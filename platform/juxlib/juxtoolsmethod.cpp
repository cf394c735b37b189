#include "juxlib/juxtoolsmethod.h"

#include "juxlib/action.h"
#include "juxlib/method.h"
#include "juxlib/result.h"

namespace JuxTools {

JuxMethodEngineCall::JuxMethodEngineCall(const JuxLib::CJuxTransaction& transaction,
                                         const JuxLib::CJuxObject& method,
                                         const JuxLib::CJuxObject& object)
    : transaction_(transaction),
      object_(object),
      method_(JuxLib::GetMethod(object, transaction, method)) {}

JuxMethodEngineCall::JuxMethodEngineCall(const JuxLib::CJuxTransaction& transaction,
                                         const JuxLib::CJuxObject& method,
                                         const JuxLib::CJuxObject& object, const JuxMethodKey&)
    : JuxMethodEngineCall(transaction, method, object) {}

HRESULT JuxMethodEngineCall::GetStatus() const {
  if (method_.GetImp() != nullptr) return S_OK;
  return FAILED(method_.GetStatus()) ? method_.GetStatus() : E_POINTER;
}

HRESULT JuxMethodEngineCall::SetParameter(std::uint32_t index, const JuxLib::CJuxObject& type,
                                          const JuxLib::CJuxValue& value) {
  if (const HRESULT hr = GetStatus(); FAILED(hr)) return hr;
  return JuxLib::SetParameter(method_, index, type, value);
}

HRESULT JuxMethodEngineCall::Run() {
  const HRESULT hr = JuxLib::CallMethod(object_, transaction_, method_);
  error_ = FAILED(hr) ? JuxLib::CJuxResult::GetError(hr) : JuxLib::CJuxValue();
  return hr;
}

JuxLib::CJuxValue JuxMethodEngineCall::GetParameterValue(std::uint32_t index,
                                                         const JuxLib::CJuxObject& type) const {
  if (FAILED(GetStatus())) return JuxLib::CJuxValue();
  return JuxLib::GetParameterValue(method_, index, type);
}

HRESULT JuxMethodEngine(const JuxLib::CJuxTransaction& transaction,
                        const JuxLib::CJuxObject& method, const JuxLib::CJuxObject& object) {
  return JuxMethodEngineCall(transaction, method, object).Run();
}

}  // namespace JuxTools

#include "input/proxyusecases.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "input/requestinput.h"
#include "input/trustedproxies.h"
#include "input/trustedremoteaddress.h"
#include "juxlib/kernelerror.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

namespace {

using JuxLib::CJuxMethod;
using JuxLib::CJuxValue;

// The request of parameter 1, else the request running on this thread.
HRESULT FindRequest(const CJuxMethod& method, IUnknown*& request, JuxLib::CJuxInterface& held) {
  const CJuxValue parameter = JuxLib::GetParameterValue(method, 1);
  request = nullptr;
  if (JuxLib::IsNullValue(parameter) && parameter.GetResult() == OLE_E_BLANK) {
    RequestInput* running = GetRunningRequestInput();
    request = running != nullptr ? running->GetHost() : nullptr;
    return S_OK;
  }
  if (HRESULT converted = held.Assign(parameter); FAILED(converted)) return converted;
  request = held.GetInterface();
  return S_OK;
}

}  // namespace

OVT_EXPORT HRESULT OVTZIRKGetTrustedRemoteAddress(JuxLib::CJuxObject*, JuxLib::CJuxTransaction*,
                                                  CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  JuxLib::CJuxInterface held;
  IUnknown* request = nullptr;
  if (HRESULT found = FindRequest(*method, request, held); FAILED(found)) return found;
  std::string address;
  if (HRESULT result = GetTrustedRemoteAddress(request, address); FAILED(result)) return result;
  // One element even for the empty address, whose text is the blank word.
  JuxLib::CJuxValueArray answer;
  if (HRESULT hr = answer.Append(JuxLib::CJuxString::FromAnsiStr(WytGuiBase::AnsiStr(address)));
      FAILED(hr))
    return hr;
  return JuxLib::SetParameter(*method, 2, JuxLib::GetParameterTypeDefinition(*method, 2), answer);
}

OVT_EXPORT HRESULT OVTZIRKAttrTrustedReverseProxiesSet(JuxLib::CJuxObject*,
                                                       JuxLib::CJuxTransaction* transaction,
                                                       CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  JuxLib::CJuxObject owner;
  if (const HRESULT read = owner.Assign(JuxLib::GetParameterValue(*method, 1)); FAILED(read)) {
    return read;
  }
  const CJuxValue entries = JuxLib::GetParameter(*method, 2);
  if (FAILED(entries.GetResult()) && entries.GetResult() != OLE_E_BLANK) return entries.GetResult();
  const CJuxValue* end = JuxLib::ValueArrayEnd(entries);
  for (const CJuxValue* entry = JuxLib::CJuxValueArray::GetData(entries); entry != end; ++entry) {
    if (!ParseCidr(JuxLib::CJuxString::GetChars(*entry))) {
      const JuxLib::CJuxString name =
          owner.GetName(transaction != nullptr ? *transaction : JuxLib::CJuxTransaction());
      return JuxLib::RaiseKernelError(JuxId_ErrInvalidValue, {name.GetChars()});
    }
  }
  return S_OK;
}

OVT_EXPORT HRESULT OVTZIRKResetTrustedReverseProxiesCache(JuxLib::CJuxObject*,
                                                          JuxLib::CJuxTransaction*, CJuxMethod*) {
  ResetTrustedReverseProxies();
  return S_OK;
}

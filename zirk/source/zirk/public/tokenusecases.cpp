#include "public/tokenusecases.h"

#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/valuetype.h"
#include "public/tokencaller.h"
#include "public/tokensessions.h"

// Each use case first checks who calls it, reads its inputs, runs its
// session operation and writes its outputs only when that succeeded,
// stopping at the first output that cannot be written.

namespace {

using JuxLib::CJuxMethod;
using JuxLib::CJuxValue;
using JuxLib::GetParameterValue;

std::string TextParameter(const CJuxMethod& method, std::uint32_t index) {
  const CJuxValue value = GetParameterValue(method, index);
  return value.GetTag() == JuxLib::JuxTag::kString ? JuxLib::CJuxString::GetChars(value)
                                                   : std::string();
}

// Writes `values` to the parameters `indices` in order, up to a failure.
HRESULT WriteOutputs(CJuxMethod& method, std::initializer_list<std::uint32_t> indices,
                     std::initializer_list<const CJuxValue*> values) {
  auto value = values.begin();
  for (const std::uint32_t index : indices) {
    const CJuxValue& written = **value++;
    if (const HRESULT hr =
            JuxLib::SetParameter(method, index, JuxLib::JuxGetType(written), written);
        FAILED(hr)) {
      return hr;
    }
  }
  return S_OK;
}

// The checks every use case begins with.
HRESULT Begin(JuxLib::CJuxTransaction* transaction, CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  if (const HRESULT booted = JuxLib::CJuxRuntime::BootStatic(); FAILED(booted)) return booted;
  return CheckTokenCaller(*method);
}

}  // namespace

OVT_EXPORT HRESULT OVTZIRKTokenCreate(JuxLib::CJuxObject*, JuxLib::CJuxTransaction* transaction,
                                      CJuxMethod* method) {
  if (const HRESULT hr = Begin(transaction, method); FAILED(hr)) return hr;
  SessionCreateInputs inputs;
  for (std::uint32_t i = 0; i < 2; ++i) inputs.kinds[i] = GetParameterValue(*method, 1 + i);
  for (std::uint32_t i = 0; i < 4; ++i) inputs.texts[i] = GetParameterValue(*method, 3 + i);
  inputs.text9 = TextParameter(*method, 9);
  const CJuxValue flag = GetParameterValue(*method, 10);
  inputs.flag10 =
      (flag.GetTag() == JuxLib::JuxTag::kBoolean || flag.GetTag() == JuxLib::JuxTag::kInteger ||
       flag.GetTag() == JuxLib::JuxTag::kEnum) &&
      flag.ToBoolean();
  inputs.text11 = TextParameter(*method, 11);
  CJuxValue session;
  CJuxValue token;
  if (const HRESULT hr = SessionCreate(*transaction, inputs, session, token); FAILED(hr)) {
    return hr;
  }
  return WriteOutputs(*method, {7, 8}, {&session, &token});
}

OVT_EXPORT HRESULT OVTZIRKTokenCheck(JuxLib::CJuxObject*, JuxLib::CJuxTransaction* transaction,
                                     CJuxMethod* method) {
  if (const HRESULT hr = Begin(transaction, method); FAILED(hr)) return hr;
  CJuxValue user;
  CJuxValue session;
  if (const HRESULT hr = SessionCheck(*transaction, GetParameterValue(*method, 1),
                                      GetParameterValue(*method, 2), user, session);
      FAILED(hr)) {
    return hr;
  }
  return WriteOutputs(*method, {3, 4}, {&user, &session});
}

OVT_EXPORT HRESULT OVTZIRKTokenLogin(JuxLib::CJuxObject*, JuxLib::CJuxTransaction* transaction,
                                     CJuxMethod* method) {
  if (const HRESULT hr = Begin(transaction, method); FAILED(hr)) return hr;
  const CJuxValue token = GetParameterValue(*method, 1);
  CJuxValue session;
  if (const HRESULT hr = SessionLogin(*transaction, token, GetParameterValue(*method, 2),
                                      GetParameterValue(*method, 3), session);
      FAILED(hr)) {
    return hr;
  }
  return WriteOutputs(*method, {1, 4}, {&token, &session});
}

OVT_EXPORT HRESULT OVTZIRKTokenLogout(JuxLib::CJuxObject*, JuxLib::CJuxTransaction* transaction,
                                      CJuxMethod* method) {
  if (const HRESULT hr = Begin(transaction, method); FAILED(hr)) return hr;
  CJuxValue session;
  if (const HRESULT hr =
          SessionLogout(*transaction, GetParameterValue(*method, 1), GetParameterValue(*method, 2),
                        GetParameterValue(*method, 3), session);
      FAILED(hr)) {
    return hr;
  }
  return WriteOutputs(*method, {4}, {&session});
}

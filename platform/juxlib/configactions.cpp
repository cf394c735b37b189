#include "juxlib/configactions.h"

#include "h/juxvaluearray.h"
#include "juxlib/configcache.h"
#include "juxlib/method.h"

namespace JuxLib {
namespace {

// The values the target holds under the key of parameter 1; an empty list
// when its class does not define the key.
HRESULT ReadKeyValues(ActionContext& call, CJuxValue& values) {
  const CJuxObject key = CJuxObject::FromValue(GetParameterValue(call.method, 1));
  return ReadConfigurationKey(call.transaction, call.target, key, values);
}

HRESULT GetConfigurationValue(ActionContext& call) {
  CJuxValue values;
  if (HRESULT hr = ReadKeyValues(call, values); FAILED(hr)) return hr;
  if (values.GetValueCount() == 0) return S_OK;
  return SetParameter(call.method, 2, CJuxObject(), CJuxValueArray::GetData(values)[0]);
}

HRESULT GetConfigurationList(ActionContext& call) {
  CJuxValue values;
  if (HRESULT hr = ReadKeyValues(call, values); FAILED(hr)) return hr;
  if (values.GetValueCount() == 0) return S_OK;
  return SetParameter(call.method, 2, CJuxObject(), values);
}

HRESULT GetConfigurationObject(ActionContext& call) {
  return SetParameter(call.method, 1, CJuxObject(), call.target);
}

}  // namespace

void RegisterConfigurationActions(ActionRegistry& registry) {
  registry.BindRepeatable(kActionGetConfigurationValue, GetConfigurationValue);
  registry.BindRepeatable(kActionGetConfigurationList, GetConfigurationList);
  registry.BindBuiltIn(kActionGetConfigurationObject, GetConfigurationObject);
  registry.BindBuiltIn(kActionPrepareChange, AcceptCall);
  registry.BindBuiltIn(kActionConfigureDefaults, AcceptCall);
}

}  // namespace JuxLib

#include "juxlib/configactions.h"

#include "h/juxvaluearray.h"
#include "juxlib/configcache.h"
#include "juxlib/juxruntime.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/store.h"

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

// A lock the object's lock state holds refuses a change: another user's
// always, the caller's own unless both take-over arguments are true.
HRESULT PrepareChange(ActionContext& call) {
  const CJuxAggregate lock = CJuxAggregate::FromValue(
      call.target.GetAttributeValue(call.transaction, Store::Get().MakeObject(kObjLock), 0));
  if (!HasValue(lock) ||
      !lock.GetAttributeValue(Store::Get().MakeObject(kLockActive), 0).ToBoolean()) {
    return S_OK;
  }
  const CJuxValue holder = lock.GetAttributeValue(Store::Get().MakeObject(kLockUser), 0);
  const bool own = holder.GetTag() == JuxTag::kObject &&
                   CJuxObject::FromValue(holder).GetID() == CJuxRuntime::GetCurrentUser().GetID();
  const bool take_over = GetParameterValue(call.method, 1).ToBoolean() &&
                         GetParameterValue(call.method, 2).ToBoolean();
  if (own && take_over) return S_OK;
  return RaiseKernelError(Meta::kErrNoChangeAccess,
                          {CJuxString::ToString(call.target.GetName(call.transaction))});
}

}  // namespace

void RegisterConfigurationActions(ActionRegistry& registry) {
  registry.BindRepeatable(kActionGetConfigurationValue, GetConfigurationValue);
  registry.BindRepeatable(kActionGetConfigurationList, GetConfigurationList);
  registry.BindBuiltIn(kActionGetConfigurationObject, GetConfigurationObject);
  registry.BindBuiltIn(kActionPrepareChange, PrepareChange);
  registry.BindBuiltIn(kActionConfigureDefaults, AcceptCall);
}

}  // namespace JuxLib

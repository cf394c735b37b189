#include "juxlib/objectactions.h"

#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"

namespace JuxLib {
namespace {

HRESULT CreateInstance(ActionContext& call) {
  CJuxTransaction transaction = call.transaction;
  const CJuxObject created = transaction.CreateObject(call.target);
  if (!HasValue(created))
    return RaiseKernelErrorAddressing(Meta::kErrNoObject, call.target.GetID());
  return SetParameter(call.method, 1, CJuxObject(), created);
}

HRESULT StoreAttributeWrite(ActionContext& call) {
  const CJuxObject attribute = CJuxObject::FromValue(GetParameterValue(call.method, 1));
  return call.target.SetAttribute(call.transaction, attribute, GetParameter(call.method, 2));
}

}  // namespace

void RegisterObjectActions(ActionRegistry& registry) {
  registry.BindBuiltIn(kActionCreateInstance, CreateInstance);
  registry.BindBuiltIn(kActionPrepareAttributeWrite, AcceptCall);
  registry.BindBuiltIn(kActionStoreAttributeWrite, StoreAttributeWrite);
  registry.BindBuiltIn(kActionFilterDisplayView, AcceptCall);
  registry.BindBuiltIn(kActionBeginInplaceEdit, AcceptCall);
  registry.BindBuiltIn(kActionActivityObjects, AcceptCall);
}

}  // namespace JuxLib

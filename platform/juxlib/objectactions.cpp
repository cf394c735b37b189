/*
 * The handlers work on the call's own target and transaction and report failure through the
 * returned HRESULT. An attribute write is split in two: one action takes the change lock, another
 * writes the values, and neither calls the other. RegisterObjectActions binds them by id and uses
 * AcceptCall for the actions that do no work here.
 */
#include "juxlib/objectactions.h"

#include "juxlib/changelock.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"

namespace JuxLib {
namespace {

// Callers that pass one argument read the new object there; the creation of
// a holder object passes four (the first blank) and reads the second.
std::uint32_t NewObjectParameter(const CJuxMethod& method) {
  // A call with three arguments still gets its answer in parameter 1; from four on it is parameter
  // 2.
  return GetParameterCount(method) >= 4 ? 2 : 1;
}

HRESULT CreateInstance(ActionContext& call) {
  CJuxTransaction transaction = call.transaction;
  const CJuxObject created = transaction.CreateObject(call.target);
  if (!HasValue(created))
    return RaiseKernelErrorAddressing(Meta::kErrNoObject, call.target.GetID());
  return SetParameter(call.method, NewObjectParameter(call.method), CJuxObject(), created);
}

HRESULT PrepareAttributeWrite(ActionContext& call) {
  const CJuxObject attribute = CJuxObject::FromValue(GetParameterValue(call.method, 1));
  return HoldChangeLock(call.transaction, call.target.GetID(), attribute.GetID());
}

HRESULT StoreAttributeWrite(ActionContext& call) {
  const CJuxObject attribute = CJuxObject::FromValue(GetParameterValue(call.method, 1));
  // The whole parameter is passed on, not a single value of it, so several values are written in
  // one call.
  return call.target.SetAttribute(call.transaction, attribute, GetParameter(call.method, 2));
}

}  // namespace

void RegisterObjectActions(ActionRegistry& registry) {
  registry.BindBuiltIn(kActionCreateInstance, CreateInstance);
  registry.BindBuiltIn(kActionPrepareAttributeWrite, PrepareAttributeWrite);
  registry.BindBuiltIn(kActionStoreAttributeWrite, StoreAttributeWrite);
  registry.BindBuiltIn(kActionFilterDisplayView, AcceptCall);
  registry.BindBuiltIn(kActionBeginInplaceEdit, AcceptCall);
  registry.BindBuiltIn(kActionActivityObjects, AcceptCall);
}

}  // namespace JuxLib

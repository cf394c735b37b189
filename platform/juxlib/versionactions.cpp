#include "juxlib/versionactions.h"

#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/store.h"
#include "wytgui/datetime.h"

namespace JuxLib {
namespace {

HRESULT VersionAtDate(ActionContext& call) {
  const std::optional<ObjectKey> key = Store::KeyOf(call.target);
  if (!key || !Store::Get().Exists(call.transaction, ObjectKey{key->id, 0})) {
    return RaiseKernelError(Meta::kErrNoObject, {"version"});
  }
  WytGuiBase::DateTime date;
  CJuxDateTime::Unpack(GetParameterValue(call.method, 1), date);
  const std::optional<ObjectKey> version = Store::Get().FindVersion(key->id, date);
  if (!version) return RaiseKernelError(Meta::kErrNoObject, {"version"});
  return SetParameter(call.method, 2, CJuxObject(), Store::Get().MakeObject(*version));
}

}  // namespace

void RegisterVersionActions(ActionRegistry& registry) {
  for (const ObjectId action : {kActionDefaultView, kActionProposeBreadcrumb,
                                kActionNotifyBreadcrumb, kActionDecodeBreadcrumb}) {
    registry.BindBuiltIn(action, AcceptCall);
  }
  registry.BindBuiltIn(kActionVersionAtDate, VersionAtDate);
}

}  // namespace JuxLib

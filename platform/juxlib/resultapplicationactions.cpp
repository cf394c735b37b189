#include "juxlib/resultapplicationactions.h"

#include "juxlib/juxruntime.h"
#include "juxlib/method.h"

namespace JuxLib {
namespace {

HRESULT AcceptStart(ActionContext&) { return S_OK; }

HRESULT ResolveClassApplication(ActionContext& call) {
  const CJuxValue application = GetParameterValue(call.method, 1);
  if (application.GetTag() == JuxTag::kObject) {
    return SetParameter(call.method, 2, CJuxObject(), application);
  }
  const char* address = CJuxString::GetChars(application);
  if (address == nullptr || *address == '\0') return S_OK;
  const CJuxObject resolved = CJuxRuntime::GetObjectA(address, true);
  if (resolved.GetTag() != JuxTag::kObject) return S_OK;
  return SetParameter(call.method, 2, CJuxObject(), resolved);
}

}  // namespace

void RegisterResultApplicationActions(ActionRegistry& registry) {
  registry.BindBuiltIn(kActionStartResultApplication, AcceptStart);
  registry.BindBuiltIn(kActionResolveClassApplication, ResolveClassApplication);
}

}  // namespace JuxLib

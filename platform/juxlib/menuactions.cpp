#include "juxlib/menuactions.h"

#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/store.h"
#include "juxlib/usersettingsactions.h"

#include <string>

namespace JuxLib {
namespace {

HRESULT GetClientClipboard(ActionContext& call) {
  return SetParameter(call.method, 1, CJuxObject(), CJuxBoolean::FromBool(false));
}

HRESULT GetClientFlags(ActionContext& call) {
  return SetParameter(call.method, 2, CJuxObject(), CJuxDictionary::Create());
}

HRESULT ReadUserValue(ActionContext& call) {
  const CJuxObject environment = CJuxRuntime::GetCurrentUserEnvironment();
  const std::string name = CJuxString::ConvertToString(GetParameterValue(call.method, 2));
  CJuxValue value;
  if (HasValue(environment) && !name.empty()) {
    const CJuxDictionary settings = CJuxDictionary::FromValue(environment.GetAttributeValue(
        call.transaction, Store::Get().MakeObject(kUserSettingsAttribute), 0));
    if (HasValue(settings)) value = settings.GetEntryValue(name.c_str());
  }
  return SetParameter(call.method, 1, CJuxObject(), value);
}

}  // namespace

void RegisterMenuActions(ActionRegistry& registry) {
  registry.BindBuiltIn(kActionGetClientClipboard, GetClientClipboard);
  registry.BindBuiltIn(kActionGetClientFlags, GetClientFlags);
  registry.BindBuiltIn(kActionReadUserValue, ReadUserValue);
  registry.BindBuiltIn(kActionGetDynamicMenuTexts, AcceptCall);
}

}  // namespace JuxLib

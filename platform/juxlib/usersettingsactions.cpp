#include "juxlib/usersettingsactions.h"

#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/store.h"

#include <string>

namespace JuxLib {
namespace {

// The dictionary under `key` of `holder`, a fresh copy of its own (empty
// when there is none), so that writing into it changes no other holder.
CJuxDictionary OwnLevel(const CJuxDictionary& holder, const char* key) {
  const CJuxDictionary found = CJuxDictionary::FromValue(holder.GetEntryValue(key));
  return HasValue(found) ? found.Copy() : CJuxDictionary::Create();
}

HRESULT SaveUserSettings(ActionContext& call) {
  const CJuxObject environment = CJuxRuntime::GetCurrentUserEnvironment();
  const CJuxDictionary settings = CJuxDictionary::FromValue(GetParameterValue(call.method, 2));
  const std::string name = CJuxString::ConvertToString(GetParameterValue(call.method, 3));
  const std::string key = CJuxString::ConvertToString(GetParameterValue(call.method, 4));
  if (!HasValue(environment) || !HasValue(settings) || name.empty() || key.empty()) {
    return E_INVALIDARG;
  }
  CJuxTransaction own(CJuxTransaction::kCreateNew);
  const CJuxObject attribute = Store::Get().MakeObject(kUserSettingsAttribute);
  const CJuxDictionary stored =
      CJuxDictionary::FromValue(environment.GetAttributeValue(own, attribute, 0));
  CJuxDictionary root = HasValue(stored) ? stored.Copy() : CJuxDictionary::Create();
  CJuxDictionary scope = OwnLevel(root, "ox");
  CJuxDictionary identification = OwnLevel(scope, key.c_str());
  HRESULT hr = identification.SetEntryValue(name.c_str(), settings.Copy());
  if (SUCCEEDED(hr)) hr = scope.SetEntryValue(key.c_str(), identification);
  if (SUCCEEDED(hr)) hr = root.SetEntryValue("ox", scope);
  if (SUCCEEDED(hr)) hr = environment.SetAttributeValue(own, attribute, root);
  if (SUCCEEDED(hr)) hr = own.Commit();
  return hr;
}

}  // namespace

void RegisterUserSettingsActions(ActionRegistry& registry) {
  registry.BindBuiltIn(kActionSaveUserSettings, SaveUserSettings);
}

}  // namespace JuxLib

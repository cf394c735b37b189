#include "juxlib/usersettingsactions.h"

#include "h/droppedresult.h"
#include "juxlib/changelock.h"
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

// The user settings as `transaction` reads them, with a copy of `settings`
// under "ox", `key` and `name`, written back in it.
HRESULT KeepSettings(const CJuxTransaction& transaction, const CJuxObject& environment,
                     const std::string& key, const std::string& name,
                     const CJuxDictionary& settings) {
  const CJuxObject attribute = Store::Get().MakeObject(kUserSettingsAttribute);
  const CJuxDictionary stored =
      CJuxDictionary::FromValue(environment.GetAttributeValue(transaction, attribute, 0));
  CJuxDictionary root = HasValue(stored) ? stored.Copy() : CJuxDictionary::Create();
  CJuxDictionary scope = OwnLevel(root, "ox");
  CJuxDictionary identification = OwnLevel(scope, key.c_str());
  HRESULT hr = identification.SetEntryValue(name.c_str(), settings.Copy());
  if (SUCCEEDED(hr)) hr = scope.SetEntryValue(key.c_str(), identification);
  if (SUCCEEDED(hr)) hr = root.SetEntryValue("ox", scope);
  if (SUCCEEDED(hr)) hr = environment.SetAttributeValue(transaction, attribute, root);
  return hr;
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
  HRESULT hr = HoldChangeLock(own, environment.GetID(), kUserSettingsAttribute);
  if (SUCCEEDED(hr)) hr = KeepSettings(own, environment, key, name, settings);
  if (SUCCEEDED(hr)) hr = own.Commit();
  // The caller's transaction may hold a change of its own to the user
  // settings (the list-setting entries): it keeps the saved settings too,
  // so that committing it does not drop them again. One without such a
  // change is left without: a copy of the whole settings would hide what
  // other writers commit meanwhile (a list's sort changed later).
  const CJuxObject attribute = Store::Get().MakeObject(kUserSettingsAttribute);
  if (SUCCEEDED(hr) && call.transaction.IsChanged(environment, attribute)) {
    DropResult("keeping the saved settings in the caller's transaction",
               KeepSettings(call.transaction, environment, key, name, settings));
  }
  return hr;
}

}  // namespace

void RegisterUserSettingsActions(ActionRegistry& registry) {
  registry.BindBuiltIn(kActionSaveUserSettings, SaveUserSettings);
}

}  // namespace JuxLib

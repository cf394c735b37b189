#include "h/usersettingswrite.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;

namespace {

CJuxDictionary OwnSettingsCopy(const CJuxTransaction& own, const CJuxObject& environment) {
  const CJuxDictionary stored =
      CJuxDictionary::FromValue(environment.GetAttributeValue(own, *JuxRef_envsettings(), 0));
  return JuxLib::HasValue(stored) ? stored.Copy() : JuxLib::CJuxRuntime::CreateDictionary();
}

}  // namespace

HRESULT UpdateUserSettings(const UserSettingsChange& change,
                           const UserSettingsFollowUp& follow_up) {
  const CJuxObject environment = JuxLib::CJuxRuntime::GetCurrentUserEnvironment();
  if (!JuxLib::HasValue(environment)) return E_INVALIDARG;
  CJuxTransaction own(CJuxTransaction::kCreateNew);
  HRESULT hr = ObjectCallAction_PrepareAttributeWrite(environment, own, *JuxRef_envsettings());
  if (FAILED(hr)) {
    DropResult("abandoning a refused settings write", own.Abort());
    return hr;
  }
  CJuxDictionary settings = OwnSettingsCopy(own, environment);
  hr = change(own, settings);
  if (SUCCEEDED(hr)) {
    hr = ObjectCallAction_StoreAttributeWrite(environment, own, *JuxRef_envsettings(), settings);
  }
  if (follow_up) follow_up(own);
  if (SUCCEEDED(hr)) return own.Commit();
  DropResult("abandoning a failed settings write", own.Abort());
  return hr;
}

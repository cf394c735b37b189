/*
 * Settles a theme by trying candidates in a fixed order and taking the first one the current user
 * may use. GetRunningRequestTheme starts from the request's control and turns to GetUserTheme when
 * there is none to reach; that tries the environment's theme and then GetDefaultTheme. These
 * choices rest on IsThemeUsable and do not consult the themes cache, whereas SetTheme and
 * GetAvailableThemes accept cached themes only and ask for read access alone.
 */
#include "resources/themes/themechoice.h"

#include "h/droppedresult.h"
#include "h/engineerror.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "input/configreader.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/lock.h"
#include "request/zirkcontrol.h"
#include "resources/dispatchers/runningcontrol.h"
#include "resources/themes/themescache.h"

namespace {

JuxLib::CJuxObject AsObject(const JuxLib::CJuxValue& value) {
  return JuxLib::CJuxObject::FromValue(value);
}

bool IsReadable(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxObject& theme) {
  return theme.CheckAccess(transaction, *JuxRef_AccessRead()).ToBoolean();
}

JuxLib::CJuxValueArray ReadableThemes(const JuxLib::CJuxTransaction& transaction) {
  JuxLib::CJuxValueArray themes;
  // The entries are not tied to one user, so read access is checked anew on each call.
  for (const ThemeEntry& entry : GetThemesCache().GetEntries()) {
    if (IsReadable(transaction, entry.theme)) {
      DropResult("adding a readable theme", themes.Append(entry.theme));
    }
  }
  return themes;
}

}  // namespace

bool IsThemeUsable(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxObject& theme) {
  // Comes first because it also turns away a blank theme, on which the access checks below would
  // otherwise be made.
  if (!IsThemeOffered(transaction, theme)) return false;
  return theme.CheckAccess(transaction, *JuxRef_AccessUseTheme()).ToBoolean() ||
         theme.CheckAccess(transaction, *JuxRef_AccessSelectTheme()).ToBoolean();
}

// The last fallback is returned without a usability check, so a caller may receive a theme for
// which IsThemeUsable is false.
JuxLib::CJuxObject GetDefaultTheme(const JuxLib::CJuxTransaction& transaction) {
  JuxLib::CJuxRuntime::BootStatic();
  // Stays blank when the user has no such action; a blank theme is not usable, so the configured
  // one is tried next.
  JuxLib::CJuxValue own;
  // A model that binds no default theme for the user leaves it blank.
  const JuxLib::CJuxObject user = JuxLib::CJuxRuntime::GetCurrentUser();
  if (JuxLib::HasImplementation(user, transaction, JuxId_GetUserDefaultTheme)) {
    ObjectCallAction_GetUserDefaultTheme(user, transaction, own);
  }
  if (const JuxLib::CJuxObject theme = AsObject(own); IsThemeUsable(transaction, theme)) {
    return theme;
  }
  JuxLib::CJuxValue configured;
  // An unreadable configuration names no theme: the built-in default serves.
  DropResult("reading the configured default theme",
             ReadConfigValue(transaction, *JuxRef_DefaultWebConfiguration(), *JuxRef_defaulttheme(),
                             configured));
  if (const JuxLib::CJuxObject theme = AsObject(configured); IsThemeUsable(transaction, theme)) {
    return theme;
  }
  return *JuxRef_DefaultTheme();
}

JuxLib::CJuxObject GetUserTheme(const JuxLib::CJuxTransaction& transaction) {
  const JuxLib::CJuxObject environment = JuxLib::CJuxRuntime::GetCurrentUserEnvironment();
  const JuxLib::CJuxObject theme =
      AsObject(environment.GetAttributeValue(transaction, *JuxRef_envtheme()));
  return IsThemeUsable(transaction, theme) ? theme : GetDefaultTheme(transaction);
}

JuxLib::CJuxValue GetAvailableThemes(const JuxLib::CJuxTransaction& transaction, bool filter) {
  JuxLib::CJuxValue themes = ReadableThemes(transaction);
  if (!filter) return themes;
  JuxLib::CJuxRuntime::BootStatic();
  // The action works on `themes` in place: what it leaves there is the result.
  ObjectCallAction_FilterObjectList(
      JuxLib::CJuxRuntime::GetCurrentUserEnvironment(), transaction, themes, *JuxRef_ThemeFilter(),
      JuxLib::CJuxValue(), JuxLib::CJuxValue(), JuxLib::CJuxValueArray(), JuxLib::CJuxValue());
  return themes;
}

HRESULT SetTheme(CZIRKControl& control, const JuxLib::CJuxTransaction& transaction,
                 const JuxLib::CJuxObject& theme) {
  // Must precede the lookup: a blank theme is not in the cache and would give E_FAIL instead of
  // S_OK.
  if (JuxLib::IsNullValue(theme)) return S_OK;
  if (GetThemesCache().Find(theme) == nullptr || !IsReadable(transaction, theme)) return E_FAIL;
  control.StoreTheme(theme);
  return S_OK;
}

JuxLib::CJuxObject GetControlTheme(const CZIRKControl* control) {
  if (control == nullptr) return JuxLib::CJuxObject();
  // Held until the function returns, so both the read and the conversion happen inside the
  // section.
  const JuxLib::JuxSection serial("OVTZIRK@1.1001 (SerialContext)");
  return AsObject(control->GetTheme());
}

JuxLib::CJuxObject GetRunningRequestTheme(const JuxLib::CJuxTransaction& transaction) {
  CZIRKControl* control = nullptr;
  HRESULT found = FindRunningControl(control);
  // S_FALSE counts as success for FAILED. Turning it into the reported error is what leads to the
  // user's theme below; otherwise the code would go on to the control.
  if (found == S_FALSE) found = ReportEngineErrorText("cannot access control");
  if (FAILED(found)) {
    JuxLib::CJuxRuntime::BootStatic();
    return GetUserTheme(transaction);
  }
  // No fallback here: a control without a theme gives a blank one, not the user's.
  return GetControlTheme(control);
}

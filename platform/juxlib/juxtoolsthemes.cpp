/*
 * Answers two theme actions by writing to out parameter 1 of the call. Both handlers read with the
 * call's own transaction, and RegisterThemeActions has to bind them to their action ids before the
 * registry can reach them.
 */
#include "juxlib/juxtoolsthemes.h"

#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/store.h"

namespace JuxTools {
namespace {

HRESULT ListAllThemes(JuxLib::ActionContext& call) {
  JuxLib::CJuxValue themes = JuxLib::CJuxRuntime::SearchLocalObjects(
      call.transaction, JuxLib::Store::Get().MakeObject(kThemeClass));
  // A failed search, such as one in a model without the theme class, becomes an empty list, so the
  // caller receives a list either way.
  if (FAILED(themes.GetResult())) themes = JuxLib::CJuxValueArray();
  return JuxLib::SetParameter(call.method, 1, JuxLib::CJuxObject(), themes);
}

HRESULT GetThemeColors(JuxLib::ActionContext& call) {
  const JuxLib::CJuxObject environment = JuxLib::CJuxRuntime::GetCurrentUserEnvironment();
  const JuxLib::CJuxValue theme = environment.GetAttributeValue(
      call.transaction, JuxLib::Store::Get().MakeObject(kEnvironmentTheme));
  return JuxLib::SetParameter(call.method, 1, JuxLib::CJuxObject(),
                              JuxLib::IsNullValue(theme) ? JuxLib::CJuxValue() : theme);
}

}  // namespace

void RegisterThemeActions(JuxLib::ActionRegistry& registry) {
  registry.BindBuiltIn(kActionListAllThemes, ListAllThemes);
  registry.BindBuiltIn(kActionGetThemeColors, GetThemeColors);
}

}  // namespace JuxTools

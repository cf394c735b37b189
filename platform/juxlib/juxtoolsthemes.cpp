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
  if (FAILED(themes.GetResult())) themes = JuxLib::CJuxValueArray();
  return JuxLib::SetParameter(call.method, 1, JuxLib::CJuxObject(), themes);
}

}  // namespace

void RegisterThemeActions(JuxLib::ActionRegistry& registry) {
  registry.BindBuiltIn(kActionListAllThemes, ListAllThemes);
}

}  // namespace JuxTools

#include "juxlib/clientcall.h"

#include "juxlib/action.h"
#include "juxlib/juxruntime.h"

namespace JuxLib {

HRESULT CallClientMethod(const CJuxTransaction& transaction, std::string_view method,
                         std::string_view argument, std::string& answer) {
  answer.clear();
  const std::string name(method);
  const CJuxObject object = CJuxRuntime::GetObjectA(name.c_str(), false);
  if (!HasValue(object) || object.GetTag() != JuxTag::kObject) return E_ACCESSDENIED;
  const CJuxObject user = CJuxRuntime::GetCurrentUser();
  ActionBinding binding;
  if (!ActionRegistry::Get().Find(object.GetID(), user.GetClass().GetID(), binding) ||
      !binding.client_callable) {
    return E_ACCESSDENIED;
  }
  const std::string text(argument);
  CJuxValue parameter = CJuxString::FromCStr(text.c_str());
  CJuxValue result;
  CJuxValue* arguments[] = {&parameter, &result};
  const HRESULT called = user.CallActionEx(transaction, object, 2, 0b10, arguments);
  if (SUCCEEDED(called)) answer = CJuxString::GetChars(result);
  return called;
}

}  // namespace JuxLib

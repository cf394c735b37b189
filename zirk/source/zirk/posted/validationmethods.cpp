#include "posted/validationmethods.h"

#include "diagnostics/genericerror.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/result.h"
#include "posted/errorlinescope.h"
#include "viewcache/readerrors.h"
#include "viewcache/viewprocesscontext.h"

#include <optional>
#include <string>
#include <utility>

namespace {

HRESULT CallValidation(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxObject& target,
                       const JuxLib::CJuxObject& definition,
                       const JuxLib::CJuxValue& validation_object) {
  JuxLib::CJuxMethod method = JuxLib::GetMethod(target, transaction, definition);
  if (FAILED(method.GetStatus())) return method.GetStatus();
  HRESULT hr = JuxLib::SetParameterValue(method, 1, JuxLib::CJuxObject(), validation_object, 0);
  if (SUCCEEDED(hr)) hr = JuxLib::CallMethod(target, transaction, method);
  return hr;
}

}  // namespace

HRESULT RunValidationMethods(ViewProcessContext& context, const JuxLib::CJuxValueArray& methods,
                             const JuxLib::CJuxValue& validation_object,
                             const JuxLib::CJuxObject& target) {
  for (std::uint32_t i = 0; i < methods.GetCount(); ++i) {
    const ErrorLineScope lines(context, "");
    const HRESULT called = CallValidation(
        context.transaction, target, JuxLib::CJuxObject::FromValue(methods[i]), validation_object);
    if (SUCCEEDED(called)) continue;
    const JuxLib::CJuxValue result_text = JuxLib::CJuxResult::GetResultString(called);
    const char* chars = JuxLib::CJuxString::GetChars(result_text);
    std::string text = chars != nullptr ? chars : "";
    if (std::optional<std::string> generic = GenericErrorText(
            context.transaction,
            JuxLib::CJuxObject::FromValue(JuxLib::CJuxResult::GetError(called)), text)) {
      text = *std::move(generic);
    }
    if (HasReadErrorText(context.read_errors, text)) continue;
    RecordReadErrorText(context.read_errors, called, text, "", std::nullopt, kReadErrorCode);
  }
  return S_OK;
}

/*
 * Turns a failed HRESULT into the page the user gets. DescribeFailure gathers the code, text and
 * error object of the failure; WriteFatalErrorPage logs them, settles which text may be shown,
 * leaves that text in the context's result_text and hands it to WriteHtmlAnswer.
 */
#include "viewcache/fatalerrorpage.h"

#include "diagnostics/logerror.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/kernelerror.h"
#include "juxlib/result.h"
#include "request/appcontrol.h"
#include "viewcache/htmlanswer.h"

#include <string>

using JuxLib::CJuxObject;

namespace {

constexpr DWORD kGenericErrorEvent = 1;
constexpr DWORD kGenericErrorType = 2;
constexpr DWORD kGenericErrorCategory = 5;

// Logs the detail of a generic error with its component, when it has one,
// and answers the text the user sees instead.
std::string GenericErrorText(const JuxLib::CJuxTransaction& transaction, const CJuxObject& error,
                             const std::string& reference, const std::string& text) {
  const CJuxObject component = ObjectGetObject_objcomponent(error, transaction);
  // An error without a component object writes no event record; its detail then goes out only
  // through the SendLogError call the caller has already made.
  if (component.GetTag() == JuxLib::JuxTag::kObject) {
    const std::string component_reference = component.GetReference().GetChars();
    JuxLib::CJuxRuntime::ReportEventA(
        "Quorvane Ruzoz: " + component_reference,
        ObjectGetString_componentname(component, transaction).GetChars(), kGenericErrorEvent,
        "errorid: " + reference + " errtext: " + text, JuxLib::CJuxValue(), kGenericErrorType,
        kGenericErrorCategory);
  }
  return JuxLib::FormatErrorText(JuxStringRef_StrGenericError()->GetChars(), {reference});
}

}  // namespace

FatalError DescribeFailure(HRESULT failure) {
  return FatalError{failure,
                    JuxLib::CJuxString::GetChars(JuxLib::CJuxResult::GetResultString(failure)),
                    CJuxObject::FromValue(JuxLib::CJuxResult::GetError(failure))};
}

HRESULT WriteFatalErrorPage(const CacheAppViewGuard&, ViewProcessContext& context,
                            const FatalError& failure) {
  std::string text = failure.text;
  const CJuxObject& error = failure.error;
  if (error.GetTag() == JuxLib::JuxTag::kObject) {
    const std::string reference = error.GetReference().GetChars();
    // Logged before the generic text can replace `text`, so the event carries the detail even when
    // the user sees only the reference.
    SendLogError(error.GetID(), text.c_str(), reference.c_str());
    if (ObjectGetBoolean_errorgeneric(error, context.transaction).ToBoolean()) {
      text = GenericErrorText(context.transaction, error, reference, text);
    }
  } else if (!text.empty()) {
    SendLogError(0, text.c_str(), nullptr);
  }
  // Set before the adapter check, so a caller that gets E_POINTER still finds the shown text in
  // the context.
  context.result_text = text;
  if (context.adapter == nullptr) return E_POINTER;
  return WriteHtmlAnswer(*context.adapter, text);
}

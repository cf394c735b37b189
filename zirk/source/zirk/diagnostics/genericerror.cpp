/*
 * Splits a generic error between two readers: the detailed text goes into an event-log record, and
 * the caller gets back a text built from the reference alone. The reference is read once and used
 * in both, so the record can be found from the text the user quotes.
 */
#include "diagnostics/genericerror.h"

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/kernelerror.h"

namespace {

constexpr DWORD kGenericErrorEvent = 1;
constexpr DWORD kGenericErrorType = 2;
constexpr DWORD kGenericErrorCategory = 5;

}  // namespace

std::optional<std::string> GenericErrorText(const JuxLib::CJuxTransaction& transaction,
                                            const JuxLib::CJuxObject& error,
                                            const std::string& text) {
  // The tag is tested first, so the boolean is only read from a value that is an object.
  if (error.GetTag() != JuxLib::JuxTag::kObject ||
      !ObjectGetBoolean_errorgeneric(error, transaction).ToBoolean()) {
    return std::nullopt;
  }
  const std::string reference = error.GetReference().GetChars();
  const JuxLib::CJuxObject component = ObjectGetObject_objcomponent(error, transaction);
  // Only the log record depends on the component; the generic text is returned either way.
  if (component.GetTag() == JuxLib::JuxTag::kObject) {
    JuxLib::CJuxRuntime::ReportEventA(
        "Quorvane Ruzoz: " + std::string(component.GetReference().GetChars()),
        ObjectGetString_componentname(component, transaction).GetChars(), kGenericErrorEvent,
        "errorid: " + reference + " errtext: " + text, JuxLib::CJuxValue(), kGenericErrorType,
        kGenericErrorCategory);
  }
  return JuxLib::FormatErrorText(JuxStringRef_StrGenericError()->GetChars(), {reference});
}

/*
 * Turns a failed restore into the error shown to the user and leaves a trace and a kernel event
 * for the operator. Both report functions build a RestoreReport from the original failure, set the
 * user's error through Show, write the event with that error's text and return its code. The code
 * returned is therefore not the failure passed in, which survives in the trace and the report.
 */
#include "appstate/staterestoreerror.h"

#include "appstate/restorereport.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "juxlib/result.h"
#include "wytgui/datetext.h"

#include <fmt/format.h>

#include <string>

namespace {

// The code of `error` set with `texts`, and its text for the report.
struct Shown {
  HRESULT code;
  JuxLib::CJuxString text;
};

template <class... Texts>
Shown Show(const JuxLib::CJuxObject& error, const Texts&... texts) {
  // The text is looked up by the code just set, so it already contains the inserted texts.
  const HRESULT code = JuxLib::CJuxResult().SetError(error, texts...);
  return {code, JuxLib::CJuxResult::GetResultString(code)};
}

}  // namespace

bool IsExpiredState(std::string_view date, const WytGuiBase::DateTime& now) {
  WytGuiBase::DateTime stored;
  if (WytGuiBase::RFC1123Str2UniversalDateTime(date, stored) != 0) return false;
  // The limit is 172800 seconds: a state exactly that old is not expired, one second more makes it
  // so.
  return WytGuiBase::CountSeconds(stored, now) > kExpiredStateSeconds;
}

HRESULT ReportStateRestoreFailure(CZIRKControl*, const JuxLib::CJuxTransaction&,
                                  std::string_view restored, std::string_view date, HRESULT failure,
                                  StateAge age) {
  const std::string failure_text = JuxLib::CJuxResult::GetResultString(failure).GetChars();
  SendEngineError<kEventHandleSessionExpired>(
      fmt::format("restore failed with error: {}", failure_text).c_str());
  RestoreReport report(failure, restored, RestoreReport::kTextFirst);

  const JuxLib::CJuxString page = Show(*JuxRef_ErrPageNotContinued()).text;
  WytGuiBase::DateTime stored;
  WytGuiBase::DateTime now;
  // The expired message needs the stored day, so without a readable date even StateAge::kExpired
  // ends in ErrStateRestore. When the clock cannot be read, a state judged by date counts as not
  // expired.
  const bool dated = WytGuiBase::RFC1123Str2UniversalDateTime(date, stored) == 0;
  const bool expired = dated && (age == StateAge::kExpired ||
                                 (WytGuiBase::GetCurrentDateTime(now) &&
                                  IsExpiredState(date, WytGuiBase::GetUniversalDateTime(now))));
  const Shown shown = expired ? Show(*JuxRef_ErrStateExpired(), page.GetChars(),
                                     WytGuiBase::Date2Str(stored.day, stored.month, stored.year))
                              : Show(*JuxRef_ErrStateRestore(), page.GetChars());
  report.Write(kStateRestoreEvent, "Error restoring state", shown.text);
  return shown.code;
}

HRESULT ReportStateDictionaryRestoreFailure(HRESULT failure, std::string_view restored) {
  RestoreReport report(failure, restored, RestoreReport::kErrorFirst);
  const Shown shown =
      Show(*JuxRef_ErrStateDictionaryRestore(), JuxStringRef_StrStateLost()->GetChars());
  report.Write(kStateDictionaryRestoreEvent, "Error restoring state dictionary", shown.text);
  return shown.code;
}

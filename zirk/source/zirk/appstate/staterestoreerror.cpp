#include "appstate/staterestoreerror.h"

#include "appstate/restorereport.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "juxlib/result.h"
#include "wytgui/datetime.h"

#include <fmt/format.h>

namespace {

bool IsExpired(std::string_view date) {
  WytGuiBase::DateTime stored;
  WytGuiBase::DateTime now;
  if (WytGuiBase::RFC1123Str2UniversalDateTime(date, stored) != 0 ||
      !WytGuiBase::GetCurrentDateTime(now)) {
    return false;
  }
  return WytGuiBase::CountSeconds(stored, WytGuiBase::GetUniversalDateTime(now)) >
         kExpiredStateSeconds;
}

}  // namespace

HRESULT HandleStateRestoreError(CZIRKControl*, const JuxLib::CJuxTransaction&, std::string_view key,
                                std::string_view date, HRESULT failure) {
  const std::string failure_text = JuxLib::CJuxResult::GetResultString(failure).GetChars();
  SendEngineError<kEventHandleSessionExpired>(
      fmt::format("restore failed with error: {}", failure_text).c_str());
  JuxLib::CJuxResult result;
  const HRESULT shown = IsExpired(date) ? result.SetError(*JuxRef_ErrStateExpired(), date)
                                        : result.SetError(*JuxRef_ErrStateRestore());
  RestoreReport report(failure, key);
  report.Add("displayederror", JuxLib::CJuxResult::GetResultString(shown));
  report.Write(kEventHandleSessionExpired, "Error restoring state");
  return shown;
}

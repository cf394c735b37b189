/*
 * Turns a failed restore of a transaction backup into the code the caller goes on with, and writes
 * the kernel event for it. ShownCode maps the kernel error to the user's error or to S_OK, and the
 * event then records both the original failure and the text that the user sees.
 */
#include "appstate/transactionrestoreerror.h"

#include "appstate/restorereport.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/result.h"

namespace {

constexpr const char* kReadOnlyNotice =
    "No error displayed - use current transaction, the transaction to restore was read only";

// The code the caller goes on with; `failure` when it stays.
HRESULT ShownCode(const JuxLib::CJuxTransaction& transaction, HRESULT failure,
                  std::string_view restored) {
  // The kernel error object inside `failure` selects the case, not the numeric code.
  const JuxLib::CJuxObject error =
      JuxLib::CJuxObject::FromValue(JuxLib::CJuxResult::GetError(failure));
  JuxLib::CJuxResult shown;
  if (error == *JuxRef_ErrRestoreOtherUser()) {
    const JuxLib::CJuxObject user = JuxLib::CJuxRuntime::GetCurrentUser();
    return shown.SetError(*JuxRef_ErrTransactionOtherUser(), user.GetName(transaction).GetChars());
  }
  if (error == *JuxRef_ErrRestoreDamaged()) return shown.SetError(*JuxRef_ErrTransactionDamaged());
  if (error == *JuxRef_ErrRestoreNoChanges()) {
    // A backup such as "JUXTX1;0;0#" held no changes, so nothing is lost by going on with the
    // current transaction.
    return restored.ends_with(kReadOnlyBackupEnd) ? S_OK : failure;
  }
  return shown.SetError(*JuxRef_ErrTransactionRestore(), JuxStringRef_StrStateLost()->GetChars());
}

}  // namespace

HRESULT ReportTransactionRestoreFailure(CZIRKControl*, const JuxLib::CJuxTransaction& transaction,
                                        HRESULT failure, std::string_view restored) {
  RestoreReport report(failure, restored, RestoreReport::kTextFirst);
  const HRESULT shown = ShownCode(transaction, failure, restored);
  // With S_OK there is no error text to quote, so the event says that none was displayed.
  const JuxLib::CJuxValue displayed =
      SUCCEEDED(shown) ? JuxLib::CJuxValue(JuxLib::CJuxString::FromCStr(kReadOnlyNotice))
                       : JuxLib::CJuxValue(JuxLib::CJuxResult::GetResultString(shown));
  report.Write(kTransactionRestoreEvent, "Error restoring transaction state", displayed);
  return shown;
}

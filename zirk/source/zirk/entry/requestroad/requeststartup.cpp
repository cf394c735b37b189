/*
 * Finishes the start-up of a request: commits the request's transaction, deals with the two kinds
 * of backup the page may send back, and sets the theme. Each step runs only while the road's
 * result is good, so a failed commit leaves the backups and the theme alone. The backups are
 * restored into new transactions, apart from the request's own.
 */
#include "entry/requestroad/requeststartup.h"

#include "appstate/statetelemetry.h"
#include "appstate/transactionstate.h"
#include "entry/requestroad/argumenttext.h"
#include "entry/requestroad/requestroad.h"
#include "h/droppedresult.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "request/zirkcontrol.h"
#include "resources/themes/themechoice.h"

#include <string>

using JuxLib::CJuxTransaction;
using WytGuiBase::AnsiStr;

namespace {

void CommitStartup(RequestRoad& road) {
  // The road holds the transaction as const, so Commit is called through a local one made from it.
  CJuxTransaction transaction = road.transaction;
  road.result = transaction.Commit();
  if (!road.Good()) SendEngineError<kEventZirkRequest>("ProcessRequest: Cannot commit startup");
}

// "xt": the backup is restored into a fresh transaction only to delete its
// state; then that transaction is abandoned.
void DiscardBackup(RequestRoad& road) {
  AnsiStr xt;
  road.Carry(road.control.GetQueryArgumentStatus("xt", &xt));
  if (xt.IsEmpty()) return;
  LogStateValue(&road.control, "xt", xt.View());
  CJuxTransaction fresh(CJuxTransaction::kCreateNew);
  std::string restored;
  road.result =
      RestoreStateTransaction(&road.control, fresh, xt.View(), restored, false, StatePart::kXt);
  // After a failed restore there is no state to remove, and the failure stays the road's result.
  if (!road.Good()) return;
  // A failed clean-up is dropped and does not stop the request.
  DropResult("removing the state of the discarded backup",
             CleanupState(&road.control, fresh, xt.View(), true, true, StatePart::kXt));
  // Nothing the restore brought into this transaction is to be kept.
  fresh.Abort();
}

// "tc": the backup is restored into a fresh transaction and backed up again.
void KeepBackup(RequestRoad& road) {
  AnsiStr tc;
  road.Carry(road.control.GetQueryArgumentStatus("tc", &tc));
  if (tc.IsEmpty()) return;
  LogStateValue(&road.control, "tc", tc.View());
  CJuxTransaction fresh(CJuxTransaction::kCreateNew);
  std::string restored;
  road.result =
      RestoreStateTransaction(&road.control, fresh, tc.View(), restored, false, StatePart::kTc);
  if (!road.Good()) {
    SendEngineError<kEventZirkRestore>("ProcessRequest: Cannot restore tc transaction");
    return;
  }
  std::string backup;
  // Reached only with a good result, so the outcome of the new backup becomes the road's result
  // without hiding an earlier failure.
  road.result = BackupStateTransaction(&road.control, fresh, backup, true, StatePart::kTc);
  if (!road.Good())
    SendEngineError<kEventZirkRestore>("ProcessRequest: Cannot backup tc transaction");
}

void SetRequestTheme(RequestRoad& road) {
  AnsiStr cs;
  road.Carry(road.control.GetQueryArgumentStatus("cs", &cs));
  if (!cs.IsEmpty()) AppendArgument(road.argument_text, "cs", cs.View());
  // An empty "cs" gives an unset object, which fails the validity test below and so leads to the
  // default theme.
  const JuxLib::CJuxObject theme =
      cs.IsEmpty() ? JuxLib::CJuxObject() : JuxLib::CJuxRuntime::GetObject(cs.GetChars(), true);
  // The default also steps in when the chosen theme is valid but SetTheme fails. Neither failure
  // reaches the road's result, so a theme that cannot be set does not end the request.
  if (IsValidObject(theme) && SUCCEEDED(SetTheme(road.control, road.transaction, theme))) return;
  // Without a readable default theme the request shows none.
  DropResult("setting the default theme",
             SetTheme(road.control, road.transaction, GetDefaultTheme(road.transaction)));
}

}  // namespace

void StartUp(RequestRoad& road) {
  if (road.Good()) CommitStartup(road);
  if (road.Good()) DiscardBackup(road);
  if (road.Good()) KeepBackup(road);
  if (road.Good()) SetRequestTheme(road);
}

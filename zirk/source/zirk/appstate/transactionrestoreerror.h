// A transaction backup that cannot be restored: the error the user is shown
// and the kernel event for the operator (without the backup's text in the
// clear).
#pragma once

#include "com/hresult.h"
#include "juxlib/transaction.h"

#include <string_view>

class CZIRKControl;

// The text that ends the backup of a transaction without changes.
inline constexpr char kReadOnlyBackupEnd = '#';

// Writes kernel event 116 "Error restoring transaction state" and returns
// the code of the error set for the user, by the kernel error of `failure`:
//   ErrRestoreOtherUser  ErrTransactionOtherUser with the current user's name
//   ErrRestoreDamaged    ErrTransactionDamaged
//   ErrRestoreNoChanges  S_OK when `restored` ends with kReadOnlyBackupEnd
//                        (the caller goes on with its current transaction),
//                        else `failure` as it is
//   any other            ErrTransactionRestore with StrStateLost's text
[[nodiscard]] HRESULT ReportTransactionRestoreFailure(CZIRKControl* control,
                                                      const JuxLib::CJuxTransaction& transaction,
                                                      HRESULT failure, std::string_view restored);

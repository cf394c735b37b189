// Transaction state between requests: a kernel transaction backed up into a
// text that travels through the browser, and restored, kept alive or thrown
// away by a later request.
//
// With a state service configured the backup is stored there and only a
// state token (statetoken.h) leaves the engine; without one, or when the
// store fails, the backup text itself does. Either way the text goes out
// tagged (state/pagestatetag.h) as the part it travels as ("tx" unless the
// caller says otherwise), and nothing that comes back is used before its tag
// verified: an untagged, changed, foreign or expired text is a failed
// restore.
//
// Failures that a restore meets (a refused tag, a token the service cannot
// answer, a backup the kernel refuses) end it with the result of
// ReportTransactionRestoreFailure; the transaction is then left as it was.
// Texts and keys reach traces and events only as LoggableSecret.
#pragma once

#include "com/hresult.h"
#include "juxlib/transaction.h"
#include "state/pagestatetag.h"

#include <string>
#include <string_view>

class CZIRKControl;

// Backs `transaction` up into `output`: the tagged token of the stored
// backup, or the tagged backup itself when no service is configured,
// `force_serialised` is set or the store failed (S_OK in all three cases).
// The backup's failure is the result (OLE_E_BLANK for an empty backup),
// as is a failure to tag; `output` is then empty.
[[nodiscard]] HRESULT BackupStateTransaction(CZIRKControl* control,
                                             const JuxLib::CJuxTransaction& transaction,
                                             std::string& output, bool force_serialised,
                                             StatePart part = StatePart::kTx);

// Restores the tagged `input` into `transaction`; `output` gets the backup
// text that was restored. An empty input restores nothing (S_OK); so does a
// token while no service is configured.
[[nodiscard]] HRESULT RestoreStateTransaction(CZIRKControl* control,
                                              const JuxLib::CJuxTransaction& transaction,
                                              std::string_view input, std::string& output,
                                              bool restore_flag, StatePart part = StatePart::kTx);

// `CJuxTransaction::Restore` of a backup text (nothing for an empty one);
// its failure through ReportTransactionRestoreFailure.
[[nodiscard]] HRESULT RestoreTransactionFromBackup(CZIRKControl* control,
                                                   const JuxLib::CJuxTransaction& transaction,
                                                   std::string_view backup, bool restore_flag);

// Removes the service's entry of a tagged token (`strip`: the key is the
// token's; else the whole inner text is the key). With `check` only tokens
// and GUID texts are removed; an untagged GUID text is taken as the bare
// key. Nothing without a service or for a text whose tag fails. S_OK always.
[[nodiscard]] HRESULT CleanupState(CZIRKControl* control,
                                   const JuxLib::CJuxTransaction& transaction,
                                   std::string_view text, bool strip, bool check,
                                   StatePart part = StatePart::kTx);

// Extends the service's entry of a tagged token by the transaction
// validity. S_OK always.
[[nodiscard]] HRESULT KeepAliveState(CZIRKControl* control,
                                     const JuxLib::CJuxTransaction& transaction,
                                     std::string_view text, StatePart part = StatePart::kTx);

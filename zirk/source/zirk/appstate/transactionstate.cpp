/*
 * Carries a transaction across requests as a tagged text. Backing up takes the transaction's text,
 * stores it in the state service or keeps it inline, and tags the token or the text itself.
 * Restoring opens the tag, fetches the backup when it finds a token, and hands it to
 * RestoreTransactionFromBackup. Cleanup and keep-alive open the same kind of tagged text to delete
 * or extend the stored entry. The service settings decide which way is taken, and a failure to
 * read them ends the call.
 */
#include "appstate/transactionstate.h"

#include "appstate/returnedstatepart.h"
#include "appstate/stateserver.h"
#include "appstate/stateserviceconfig.h"
#include "appstate/statetoken.h"
#include "appstate/transactionrestoreerror.h"
#include "h/droppedresult.h"
#include "h/enginetelemetry.h"
#include "h/loggable.h"

#include <fmt/format.h>

namespace {

constexpr const char* kBackupLabel = "zirkcontrol BackupStateTransaction";
constexpr const char* kRestoreLabel = "zirkcontrol RestoreStateTransaction";
constexpr const char* kCleanupLabel = "zirkcontrol CleanupState";
constexpr const char* kKeepAliveLabel = "zirkcontrol KeepAliveState";

void TraceRestore(std::uint8_t kind, const std::string& text) {
  GetEngineTelemetryModule().SendText(kEventRestoreStateTransaction, kTelemetryLevelOperation, kind,
                                      text.c_str());
}

// The backup text of `transaction`, or the reason there is none.
HRESULT TakeBackup(const JuxLib::CJuxTransaction& transaction, std::string& backup) {
  const JuxLib::CJuxString text = transaction.Backup();
  const HRESULT status = text.GetResult();
  // OLE_E_BLANK alone is not a failure yet: if there is text all the same, it is used. Only an
  // empty text makes the function answer OLE_E_BLANK.
  if (FAILED(status) && status != OLE_E_BLANK) return status;
  backup = text.GetChars();
  return backup.empty() ? OLE_E_BLANK : S_OK;
}

// The token of the stored backup, or the backup itself when the store fails.
std::string StoreBackup(const StateServiceSettings& settings,
                        const JuxLib::CJuxTransaction& transaction, const std::string& backup) {
  ZirkStateServer server(kBackupLabel, transaction);
  std::string key;
  bool key_present = false;
  if (SUCCEEDED(server.Post(settings.address, key, backup, settings.transaction_validity,
                            StateAttempts::kRetries, key_present))) {
    // The prefix that MakeStateToken adds is what lets RestoreStateTransaction tell a stored key
    // from a serialised backup.
    return MakeStateToken(key);
  }
  // A failed store does not fail the backup. The caller tags the whole serialised text instead,
  // and the restore accepts that form even while the service is in use.
  SendEngineError<kEventBackupStateTransaction>(
      fmt::format("ZirkStateServer: failed to Post Transaction backup key: {}",
                  LoggableSecret(backup))
          .c_str());
  return backup;
}

// The key inside a tagged text that comes back for cleanup or keep-alive:
// the verified inner text, or (`bare_guid`) an untagged GUID text as it is.
// Empty when the text may not be acted on.
std::string InnerText(StatePart part, std::int64_t validity, std::string_view text,
                      bool bare_guid) {
  if (bare_guid && IsGuidText(text)) return std::string(text);
  std::string page_id;
  std::string inner;
  std::string date;
  // Callers see no status, so a failed check has to reach them as an empty text.
  if (FAILED(OpenStatePart(part, validity, page_id, text, inner, date))) inner.clear();
  return inner;
}

}  // namespace

// Leaves `output` empty when the settings cannot be read or the transaction yields no backup text;
// in the latter case the result can be OLE_E_BLANK.
HRESULT BackupStateTransaction(CZIRKControl* control, const JuxLib::CJuxTransaction& transaction,
                               std::string& output, bool force_serialised, StatePart part) {
  TimedEvent timed = TimeEngineOperation<kEventBackupStateTransaction>();
  timed.Begin();
  output.clear();
  StateServiceSettings settings;
  if (HRESULT read = GetStateServiceSettings(control, transaction, settings); FAILED(read)) {
    return read;
  }
  std::string backup;
  if (HRESULT status = TakeBackup(transaction, backup); FAILED(status)) return status;
  // `force_serialised` keeps the backup inline although the service is in use. Both forms are
  // tagged alike, so the text inside the tag, not the tag, tells them apart.
  const std::string text =
      settings.use && !force_serialised ? StoreBackup(settings, transaction, backup) : backup;
  return TagStatePart(part, NewPageStateId(), text, output);
}

HRESULT RestoreStateTransaction(CZIRKControl* control, const JuxLib::CJuxTransaction& transaction,
                                std::string_view input, std::string& output, bool restore_flag,
                                StatePart part) {
  TimedEvent timed = TimeEngineOperation<kEventRestoreStateTransaction>();
  timed.Begin();
  // Nothing to restore counts as success; `output` keeps its old content here, as it is not
  // cleared first.
  if (input.empty()) return S_OK;
  StateServiceSettings settings;
  if (HRESULT read = GetStateServiceSettings(control, transaction, settings); FAILED(read)) {
    return read;
  }
  std::string page_id;
  std::string text;
  std::string date;
  HRESULT status =
      OpenStatePart(part, TagValidity(settings.transaction_validity), page_id, input, text, date);
  if (FAILED(status)) return ReportTransactionRestoreFailure(control, transaction, status, input);

  std::string backup;
  // The prefix decides how the text is read. "JUXTX1;0;0#" has none and is itself the backup,
  // whether or not the service is in use; "AppState:Sun, 06 Nov 1994 08:49:37 GMT|k" names an
  // entry that has to be fetched.
  if (!IsAppStateKey(text)) {
    if (settings.use) {
      TraceRestore(kTelemetrySingle,
                   "ZirkStateServer is in use but the received state is not a valid state token, "
                   "treat state as serialized state");
    }
    backup = std::move(text);
  } else if (!settings.use) {
    TraceRestore(kTelemetryError,
                 fmt::format("ZirkStateServer: use stateservice is switched off but there is a "
                             "valid state server token key: {}",
                             LoggableSecret(text)));
    // The key cannot be looked up with the service switched off, so the transaction and `output`
    // stay as they are and the trace is the record of it.
    return S_OK;
  } else {
    // Strips prefix and date, since the service knows the entry by its key: the token above gives
    // "k".
    const std::string key = SplitStateToken(text, date);
    ZirkStateServer server(kRestoreLabel, transaction);
    bool key_not_found = false;
    status = server.Get(settings.address, key, backup, StateAttempts::kRetries, key_not_found);
    if (FAILED(status)) {
      TraceRestore(kTelemetryError,
                   fmt::format("ZirkStateServer: failed to Get Transaction backup key: {}",
                               LoggableSecret(key)));
      return ReportTransactionRestoreFailure(control, transaction, status, input);
    }
  }
  // Set before the restore, so the caller has the untagged backup even if the restore then fails.
  output = backup;
  return RestoreTransactionFromBackup(control, transaction, backup, restore_flag);
}

// The last step of RestoreStateTransaction, for a backup that is already free of its tag and
// token. An empty backup is a success that changes nothing.
HRESULT RestoreTransactionFromBackup(CZIRKControl* control,
                                     const JuxLib::CJuxTransaction& transaction,
                                     std::string_view backup, bool restore_flag) {
  if (backup.empty()) return S_OK;
  JuxLib::CJuxTransaction target = transaction;  // the same transaction
  const HRESULT status = target.Restore(backup, restore_flag ? 1 : 0);
  // The result can still be S_OK: a backup ending in '#' that fails with ErrRestoreNoChanges is
  // reported and then treated as success.
  if (FAILED(status)) return ReportTransactionRestoreFailure(control, transaction, status, backup);
  return status;
}

// `check` does two things: it lets an untagged GUID through, and it limits the inner text to a
// token or a GUID. `strip` decides whether a token is cut down to its key before the delete.
HRESULT CleanupState(CZIRKControl* control, const JuxLib::CJuxTransaction& transaction,
                     std::string_view text, bool strip, bool check, StatePart part) {
  TimedEvent timed = TimeEngineOperation<kEventDeleteState>();
  timed.Begin();
  StateServiceSettings settings;
  if (HRESULT read = GetStateServiceSettings(control, transaction, settings); FAILED(read)) {
    return read;
  }
  // Without the service the state travels inline, so there is no entry to remove.
  if (!settings.use) return S_OK;
  const std::string inner =
      InnerText(part, TagValidity(settings.transaction_validity), text, check);
  // With `check`, a tagged text that holds a serialised backup stops here and is not sent to the
  // service as a key. Without it, any non-empty text that passed the tag check goes on.
  if (inner.empty() || (check && !IsAppStateKey(inner) && !IsGuidText(inner))) return S_OK;
  std::string date;
  const std::string key = strip ? SplitStateToken(inner, date) : inner;
  ZirkStateServer server(kCleanupLabel, transaction);
  bool key_not_found = false;
  // A failed call writes the kernel event of its operation; the cleanup
  // answers S_OK all the same.
  DropResult("removing the state entry",
             server.Delete(settings.address, key, StateAttempts::kRetries, key_not_found));
  return S_OK;
}

HRESULT KeepAliveState(CZIRKControl* control, const JuxLib::CJuxTransaction& transaction,
                       std::string_view text, StatePart part) {
  TimedEvent timed = TimeEngineOperation<kEventKeepAliveState>();
  timed.Begin();
  StateServiceSettings settings;
  if (HRESULT read = GetStateServiceSettings(control, transaction, settings); FAILED(read)) {
    return read;
  }
  if (!settings.use) return S_OK;
  // Unlike in CleanupState, an untagged GUID is not accepted. A failed tag check gives an empty
  // text, which the prefix test below turns away together with serialised backups.
  const std::string inner =
      InnerText(part, TagValidity(settings.transaction_validity), text, false);
  if (!IsAppStateKey(inner)) return S_OK;
  // Needed for the call to SplitStateToken but not read afterwards; the entry is extended by its
  // key and the configured validity.
  std::string date;
  ZirkStateServer server(kKeepAliveLabel, transaction);
  // A failed call writes the kernel event of its operation; the keep-alive
  // answers S_OK all the same.
  DropResult("extending the state entry",
             server.Put(settings.address, SplitStateToken(inner, date),
                        settings.transaction_validity, StateAttempts::kRetries));
  return S_OK;
}

/*
 * Guards the transaction of an in-place edit at both ends. A row is locked before its cells
 * change, with a second, longer try only when the current user holds the lock. At the end the
 * commit either yields the touched objects or has its transaction aborted or backed up. Failures
 * of that clean-up are dropped, so the caller gets the lock's or the commit's own result.
 */
#include "posted/inplacecommit.h"

#include "appstate/transactionstate.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/kernelerror.h"
#include "request/zirkcontrol.h"
#include "viewcache/viewprocesscontext.h"

#include <string>

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

constexpr std::uint32_t kInplaceCommitFlags = 0x241;
constexpr std::int64_t kLockWait = 100;
constexpr std::int64_t kOwnLockWait = 5000;

HRESULT Lock(const JuxLib::CJuxTransaction& transaction, const CJuxObject& row, bool take_over,
             std::int64_t wait) {
  const CJuxValue over = JuxLib::CJuxBoolean::FromBool(take_over);
  return ObjectCallAction_PrepareChange(row, transaction, over, over,
                                        JuxLib::CJuxInteger::FromInt64(wait), CJuxValue(),
                                        CJuxValue(), CJuxValue());
}

// Only the current user's own lock may be taken over.
bool HeldByCurrentUser(const JuxLib::CJuxTransaction& transaction, const CJuxObject& row) {
  // No lock, an inactive one or one without a holder counts as not the user's own, so no takeover
  // is tried.
  const JuxLib::CJuxAggregate lock = ObjectGetAggregate_objlock(row, transaction);
  if (!JuxLib::HasValue(lock) || !AggregateGetBoolean_lockactive(lock).ToBoolean()) return false;
  const CJuxObject holder = AggregateGetObject_lockuser(lock);
  return JuxLib::HasValue(holder) && holder == JuxLib::CJuxRuntime::GetCurrentUser();
}

}  // namespace

HRESULT LockInplaceObject(ViewProcessContext&, JuxLib::CJuxTransaction& transaction,
                          const CJuxObject& row, bool abort_on_failure, bool abort_always) {
  HRESULT locked = Lock(transaction, row, false, kLockWait);
  if (FAILED(locked)) {
    // The lock's own report is the answer unless the user's lock is retaken.
    const JuxLib::KernelError refusal = JuxLib::GetKernelError();
    // This lookup makes kernel calls that may replace the report, hence the copy taken before it
    // and put back when the lock is not the user's.
    if (HeldByCurrentUser(transaction, row)) {
      locked = Lock(transaction, row, true, kOwnLockWait);
    } else {
      JuxLib::RestoreKernelError(refusal);
    }
  }
  // EditCell sets abort_on_failure for steps other than the start: a refused paste aborts, while a
  // refused start leaves the transaction as it is.
  if (abort_always || (FAILED(locked) && abort_on_failure)) {
    DropResult("aborting after the lock of an in-place row", transaction.Abort());
  }
  return locked;
}

HRESULT KeepInplaceTransaction(ViewProcessContext& context,
                               const JuxLib::CJuxTransaction& transaction) {
  std::string key;
  const HRESULT backed = BackupStateTransaction(context.control, transaction, key, false);
  // Without a control the backup is still made, but no request gets its key.
  if (SUCCEEDED(backed) && context.control != nullptr) {
    context.control->SetBackupText(WytGuiBase::AnsiStr(key));
  }
  return backed;
}

HRESULT CommitInplaceTransaction(ViewProcessContext& context, JuxLib::CJuxTransaction& transaction,
                                 JuxLib::CJuxValueArray& touched, bool abort_on_failure) {
  const HRESULT committed = transaction.Commit(kInplaceCommitFlags);
  if (SUCCEEDED(committed)) {
    // The list is read from a variable of the transaction after the commit; when the commit fails,
    // touched stays as the caller passed it.
    return touched.Assign(transaction.GetVariable(*JuxRef_TxVarKernel(),
                                                  JuxLib::CJuxTransaction::kTouchedObjectsVariable,
                                                  *JuxRef_ObjectRef()));
  }
  if (abort_on_failure) {
    DropResult("aborting a failed in-place commit", transaction.Abort());
  } else {
    DropResult("backing up a failed in-place commit", KeepInplaceTransaction(context, transaction));
  }
  return committed;
}

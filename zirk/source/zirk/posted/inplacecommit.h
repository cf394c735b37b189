// The transaction side of an in-place edit: the lock of a row object
// before its cells change, and the commit that ends the edit, whose
// failure keeps the transaction for the user to correct and commit again.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

struct ViewProcessContext;

// Locks `row` for a change (JUX.1.1.1.382, at most 100 ms); when that
// fails while the row's lock (JUX.1.1.1.88) is active for the current
// user (JUX.1.1.1.86), that own lock is taken over (5000 ms); another
// user's lock is the refusal. `transaction` is aborted when the lock
// failed and `abort_on_failure` is set, or always with `abort_always`. The
// lock's result.
[[nodiscard]] HRESULT LockInplaceObject(ViewProcessContext& context,
                                        JuxLib::CJuxTransaction& transaction,
                                        const JuxLib::CJuxObject& row, bool abort_on_failure,
                                        bool abort_always);

// Commits `transaction` (flags 0x241); `touched` gets the objects the
// commit created or changed. A failed commit aborts with
// `abort_on_failure`, else the transaction is backed up on the state
// service and its key becomes the request's backup text, so that the next
// request restores it. The commit's result.
[[nodiscard]] HRESULT CommitInplaceTransaction(ViewProcessContext& context,
                                               JuxLib::CJuxTransaction& transaction,
                                               JuxLib::CJuxValueArray& touched,
                                               bool abort_on_failure);

// Backs `transaction` up and makes its key the request's backup text; the
// backup's result.
[[nodiscard]] HRESULT KeepInplaceTransaction(ViewProcessContext& context,
                                             const JuxLib::CJuxTransaction& transaction);

// A client state part that cannot be restored (a failed fetch from the
// state service, a part whose tag does not verify): the error the user is
// shown, with a trace and a kernel event for the operator. Neither names the
// part's text or key in the clear.
#pragma once

#include "com/hresult.h"
#include "juxlib/transaction.h"

#include <string_view>

class CZIRKControl;

// How old a state may be before its failure counts as expired.
inline constexpr std::int64_t kExpiredStateSeconds = 2 * 86400;

// Traces "restore failed with error: <text of failure>" (event 116), writes
// the kernel event "Error restoring state" ("error", "errormessage",
// "restorestring", "displayederror") and returns the code of ErrStateExpired
// with `date` when `date` (RFC 1123, of the token or tag) lies more than
// kExpiredStateSeconds back, else of ErrStateRestore.
HRESULT HandleStateRestoreError(CZIRKControl* control, const JuxLib::CJuxTransaction& transaction,
                                std::string_view key, std::string_view date, HRESULT failure);

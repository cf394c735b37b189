// A transaction backup that cannot be restored: the kernel event for the
// operator (without the backup's text in the clear) and the result the
// caller goes on with.
#pragma once

#include "com/hresult.h"
#include "juxlib/transaction.h"

#include <string_view>

class CZIRKControl;

// Writes the kernel event "Error restoring transaction state" ("error",
// "errormessage", "restorestring") and returns `failure`: so far every
// failed restore ends the caller's operation.
HRESULT HandleTransactionRestoreError(CZIRKControl* control,
                                      const JuxLib::CJuxTransaction& transaction, HRESULT failure,
                                      std::string_view backup);

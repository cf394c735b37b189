// Whether a transaction shows the committed state as it is, so that an
// answer the committed state gave (kept per thread for the store's
// generation) also holds in it. Internal to the kernel.
#pragma once

#include "juxlib/transaction.h"

namespace JuxLib {

// No change in any of its scopes and not the kernel's own transaction (whose
// reads pass every check); a null transaction is the committed state.
bool ShowsCommittedState(const CJuxTransaction& transaction);

}  // namespace JuxLib

// Whether a field is read-only in the current call.
#pragma once

#include "juxlib/uictx.h"

// The call's read-only byte or bit 3 of the flag word: the field is shown,
// not edited, and what it reads back is not kept.
inline bool IsReadOnlyField(UICtx& context) {
  return context.query_byte != 0 || (context.GetFlags() & UICtx::kFlagQuery) != 0;
}

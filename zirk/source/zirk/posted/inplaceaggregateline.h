// The check after a cell of an in-place edit was stored: the kernel's
// store leaves an error line (an aggregate of JUX.1.1.1.20189 in variable 7
// of the call context) for a value it took but objects to, and such a line
// stops the step.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

struct ViewProcessContext;

// The first error line's text and error object; blank without one.
struct InplaceLineError {
  JuxLib::CJuxValue text;
  JuxLib::CJuxValue object;
};

// Reads the error lines the store left in `transaction` (and clears them).
// With a line: `transaction` is backed up for the user to correct the cell
// or confirm it, `error` names the line and the answer is E_FAIL. Without
// one: S_OK when `transaction` is modified, S_FALSE when the store changed
// nothing. (posted/inplaceaggregateline.cpp)
[[nodiscard]] HRESULT ReadInplaceAggregateLine(ViewProcessContext& context,
                                               const JuxLib::CJuxTransaction& transaction,
                                               InplaceLineError& error);

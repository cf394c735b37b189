// Values that the current user's model decides: the user's method
// JUX.1.1001.1.325756 names an object whose action JUX.1.1.1.18768 answers a
// value for a reference.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

// The answer for `reference` in `value`; `value` stays as it was when the
// user names no object or its action fails. Always S_OK.
[[nodiscard]] HRESULT CallUserObjectAction(const JuxLib::CJuxTransaction& transaction,
                                           JuxLib::CJuxValue& value,
                                           const JuxLib::CJuxValue& reference);

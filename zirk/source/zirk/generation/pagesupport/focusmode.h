// The call-context mode of a transaction: the enumeration JUX.1.1.1.3838 of
// its call-context aggregate (transaction variable (JUX.1.1.1.637, 1) of
// type JUX.1.1.1.3833).
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

// Writes `value` as the call-context mode when the aggregate is there and
// its mode differs. (generation/pagesupport/focusmode.cpp)
void SetCallContextMode(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxValue& value);

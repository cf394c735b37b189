// The selection of the call context: the lines a menu or command of a list
// works on, as the kernel's call context of the transaction carries them.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

// Stores `list` as the selection (JUX.1.1.1.3834) of the call context held
// in the transaction's variable JUX.1.1.1.637 (index 1); a transaction
// without a call context gets one. (viewtree/lists/contextaggregatelist.cpp)
[[nodiscard]] HRESULT SetContextAggregateList(const JuxLib::CJuxTransaction& transaction,
                                              const JuxLib::CJuxValue& list);

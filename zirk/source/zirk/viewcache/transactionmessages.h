// The kernel's messages of a transaction: its store operations leave lines
// (aggregates of JUX.1.1.1.20189: a text and an error object) in variable 7
// of the call context's transaction variables (JUX.1.1.1.637), typed
// JuxRef_TxMessage. The readers of those lines read and clear them here.
#pragma once

#include "com/hresult.h"
#include "h/juxrefs.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <cstdint>

// The call context's variable that holds the kernel's messages.
inline constexpr std::uint32_t kTransactionMessagesVariable = 7;

// The messages `transaction` holds, as the variable stores them.
inline JuxLib::CJuxValue GetTransactionMessages(const JuxLib::CJuxTransaction& transaction) {
  return transaction.GetVariable(*JuxRef_TxVarCallContext(), kTransactionMessagesVariable,
                                 *JuxRef_TxMessage());
}

// Removes the messages of `transaction`; the result of the clear.
inline HRESULT ClearTransactionMessages(JuxLib::CJuxTransaction& transaction) {
  return transaction.ClearVariable(*JuxRef_TxVarCallContext(), kTransactionMessagesVariable);
}

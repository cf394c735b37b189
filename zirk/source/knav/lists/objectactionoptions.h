// The action options of an object shown in a list row, a tree node or a
// breadcrumb trail, written as Option elements under the open element.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

class UICtx;

// Asks the kernel for the action options of `object` (the kernel action
// JuxRef_GetObjectActionOptions) and writes them with WriteObjectOptions.
// Nothing is asked when `definition` (the list's attribute definition, or
// the breadcrumb's view) turns action options off (its JuxId_breadcrumbflag
// is true). When the owner is the object itself, the call context's object
// of the transaction (JuxRef_TxVarCallContext) owns it, when it names one.
// The kernel also gets `further`, `flag` and the view part's flag. S_OK:
// an object without options writes nothing.
//
//   WriteObjectActionOptions(*this, transaction, row, owner, definition, CJuxValue(), false);
[[nodiscard]] HRESULT WriteObjectActionOptions(UICtx& context,
                                               const JuxLib::CJuxTransaction& transaction,
                                               const JuxLib::CJuxValue& object,
                                               const JuxLib::CJuxValue& owner,
                                               const JuxLib::CJuxValue& definition,
                                               const JuxLib::CJuxValue& further, bool flag);

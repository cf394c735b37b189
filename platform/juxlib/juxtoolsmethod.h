// The kernel tools' model methods.
//
//   JuxMethodEngine(tx, method, object)
//                                 prepares the model method (or action)
//                                 `method` for `object` and runs it in `tx`
//                                 without parameters: the call's result;
//                                 OLE_E_BLANK when nothing is bound to it
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

namespace JuxTools {

HRESULT JuxMethodEngine(const JuxLib::CJuxTransaction& transaction,
                        const JuxLib::CJuxObject& method, const JuxLib::CJuxObject& object);

}  // namespace JuxTools

// The selection the user marked in a list, kept per transaction and handed
// to the running request.
//
//   OVTZIRKSetSelection  1 the selection's owner, 2 the selected objects,
//                        3 whether a view remembers the selection
//
// A selection of at least one object updates the transaction's selection
// record (variable 1 of TxVarCallContext: the called object, the owner, the
// objects, an emptied column list); the called object becomes variable 2.
// With an owner or a selection, the running request (when there is one)
// takes the owner and the flag. The result is the status of the last step.
#pragma once

#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

OVT_EXPORT_NODISCARD HRESULT OVTZIRKSetSelection(JuxLib::CJuxObject* object,
                                                 JuxLib::CJuxTransaction* transaction,
                                                 JuxLib::CJuxMethod* method);

// Sorting objects for a list the user reads, by the kernel tools:
//
//   JuxSortByName(tx, objects, names, ascending, last)
//       orders `objects` by their names in the transaction (JuxSortStr's
//       order: ASCII letter case ignored, stable); `names`, when given,
//       receives the names in the new order. `last` is accepted as callers
//       pass it (false).
//   JuxSortByReference(objects, names, ascending)
//       the same by each object's kernel reference.
//
// Values that are no objects sort by the empty text. S_OK.
#pragma once

#include "com/hresult.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

namespace JuxTools {

HRESULT JuxSortByName(const JuxLib::CJuxTransaction& transaction, JuxLib::CJuxValueArray& objects,
                      JuxLib::CJuxValueArray* names, bool ascending, bool last);
HRESULT JuxSortByReference(JuxLib::CJuxValueArray& objects, JuxLib::CJuxValueArray* names,
                           bool ascending);

}  // namespace JuxTools

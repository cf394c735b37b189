// The cut, paste and delete of list cells edited in place, and their undo.
// The cells are those of one column's attribute in the given rows; what a
// step replaces is kept in a values dictionary, by row address, for the
// log of the last action (lists/context/inplaceactionlog.h) that undo reads.
//
//   cut, delete   each row's values are kept and emptied (a cut's values
//                 are what a later paste may bring back, through the client)
//   paste         the posted cells are stored by the cell step; nothing here
//   undo          each row named by the dictionary gets its kept values back
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"
#include "posted/inplacesteps.h"

// The first failing write; S_OK for a step that changes nothing here.
[[nodiscard]] HRESULT HandleInplaceClipboard(const JuxLib::CJuxTransaction& transaction,
                                             InplaceStep step, const JuxLib::CJuxValueArray& rows,
                                             const JuxLib::CJuxObject& attribute,
                                             JuxLib::CJuxDictionary& values);

// Keeps the values `attribute` of `row` holds in `values` under the row's
// address, unless an earlier change of this step kept them already. The
// write's result.
[[nodiscard]] HRESULT KeepInplaceValues(const JuxLib::CJuxTransaction& transaction,
                                        const JuxLib::CJuxObject& row,
                                        const JuxLib::CJuxObject& attribute,
                                        JuxLib::CJuxDictionary& values);

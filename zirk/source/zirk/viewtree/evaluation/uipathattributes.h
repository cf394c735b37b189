// The flat attribute path of a UI path: the attribute definitions the
// client's path walks, the row index of each step and the flag of each path
// element. Item expressions see it instead of the item's own path when the
// control being written carries a UI path.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

// Appends one entry per path element, in walking order, to `definitions`
// (the element's attribute definition), `flat_indices` (the integer of
// `indices` at the element's position for a multi-valued attribute, else 0)
// and `flags` (the element's flag as a boolean). The position advances for
// each multi-valued or aggregate attribute and after each UI path aggregate,
// so that one multi-valued element per aggregate reads the positions 1, 3,
// 5 ... of `indices`. Fails only out of memory, with the lists cut short.
// (viewtree/evaluation/uipathattributes.cpp)
[[nodiscard]] HRESULT GetAttributePathFromUIPath(const JuxLib::CJuxTransaction& transaction,
                                                 const JuxLib::CJuxValue& ui_path,
                                                 const JuxLib::CJuxValue& indices,
                                                 JuxLib::CJuxValueArray& definitions,
                                                 JuxLib::CJuxValueArray& flat_indices,
                                                 JuxLib::CJuxValueArray& flags);

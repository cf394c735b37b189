// A property path flattened into its steps: the attribute definition of
// every step, in order, and the value index each is read at (0, except at
// the last step of an element, which takes the integer at 2 e + 1 of the
// index list when the list is that long; the layout of h/pathvalue.h).
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

namespace MoskPaths {

// Appends to `definitions` and `value_indices` from element 0, step 0 on.
// OLE_E_BLANK (or the error a value carries) for an element without steps
// or a step without a definition, E_FAIL when an append fails; the lists
// then hold the steps before.
[[nodiscard]] HRESULT FlattenPropertyPath(const JuxLib::CJuxValue& path,
                                          const JuxLib::CJuxValue& indices,
                                          JuxLib::CJuxValueArray& definitions,
                                          JuxLib::CJuxValueArray& value_indices);

}  // namespace MoskPaths

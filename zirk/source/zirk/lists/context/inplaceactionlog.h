// The log of the last in-place paste, cut or delete of the current user:
// an object of class JUX.1.1001.1.238991 that the user environment holds
// (JUX.1.1001.1.238993), made the first time an action is recorded. Its
// JUX.1.1001.1.238992 holds one entry, replaced by every recorded action.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <string_view>

class ValueListContext;
struct ViewProcessContext;

// (lists/context/inplaceactionlog.cpp)
// Records the action of `command` ("INPLACEEDIT_PASTE", "INPLACEEDIT_CUT"
// or "INPLACEEDIT_DEL", each followed by anything) in a transaction of its
// own: the context's object, the list item's object, `text`, the `values`
// dictionary, the action's name and `value`. A command of another kind or
// an empty dictionary records nothing (0). The entry is stored whole or not
// at all: the first failing step drops the transaction, keeps the entry
// recorded before and is answered.
[[nodiscard]] HRESULT RecordInplaceEditAction(const ValueListContext& list,
                                              const ViewProcessContext& context,
                                              const JuxLib::CJuxValue& values,
                                              std::string_view text, std::string_view command,
                                              const JuxLib::CJuxValue& value);

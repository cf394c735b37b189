// The log of the last in-place commit, paste, cut or delete of the current
// user: an object of class JUX.1.1001.1.238991 that the user environment
// holds (JUX.1.1001.1.238993), made the first time an action is recorded.
// Its JUX.1.1001.1.238992 holds one entry, replaced by every recorded action
// and dropped by the undo that restores it: the values dictionary keeps, by
// row address, what the action replaced.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <string>
#include <string_view>

class ValueListContext;
struct ViewProcessContext;

// (lists/context/inplaceactionlog.cpp)
// Records the action of `command` ("INPLACEEDIT_COMMIT", "INPLACEEDIT_PASTE",
// "INPLACEEDIT_CUT" or "INPLACEEDIT_DEL", each followed by anything) in a transaction of its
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

// The recorded entry: the object and list object it was recorded for, its
// text (the column), its values dictionary, its action name and its date.
struct InplaceEditAction {
  JuxLib::CJuxValue object;
  JuxLib::CJuxValue list_object;
  std::string text;
  JuxLib::CJuxValue values;
  std::string name;
  JuxLib::CJuxValue date;
};

// Reads the entry of the current user's log into `action`; S_FALSE (and
// `action` blank) without a log or an entry; the read's failure otherwise.
[[nodiscard]] HRESULT ReadInplaceEditAction(const JuxLib::CJuxTransaction& transaction,
                                            InplaceEditAction& action);

// Drops the entry in `transaction`, the log prepared for the change first
// (JUX.1.1.1.382): the result of the first failing step; S_OK without one.
[[nodiscard]] HRESULT DropInplaceEditAction(const JuxLib::CJuxTransaction& transaction);

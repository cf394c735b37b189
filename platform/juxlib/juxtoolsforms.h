// Kernel tools over forms: the form that applies to an object and the views
// of its forms. The stand-in keeps no form definitions of its own: it asks
// the kernel's form action (JUX.1.1.1.13422, kActionDetermineForm), which a
// model or a test binds, so that one binding answers the form guards of
// views and these tools alike.
//
//   GetForm(tx, object, second, objects, first_out, optional, texts,
//           second_out)
//       runs the form action on `object` with its eight parameters:
//       1 `objects`, 2 `texts` (blank when null), 3 `optional` (blank when
//       null), 4 `second`, 5 out the form, 6 out `first_out`, 7 blank, 8 out
//       `second_out`. Answers the form (blank when the action names none);
//       on a failed action a status word of the failure, both lists left as
//       they were. An `object` that is no object gives the status of the
//       kernel error Meta::kErrNoObject.
//   GetFormA(...)   the same lookup with the texts as kernel strings.
//   GetFormViews(tx, object, has_dashboard, flag, view, any)
//       the views of the object's form (GetForm on the object and its class,
//       nothing else given): the views (IsView) of its second out list, in
//       order, each once. `has_dashboard` becomes true when one of them is a
//       page of widgets (its boolean JUX.1.1.1.17690). The model gives views
//       no narrower kinds, so `flag`, `view` and `any` narrow nothing. A
//       failed lookup answers its status word and leaves `has_dashboard`.
//   SortDisplayItemList(tx, entries, positions)
//       the entries of a form's entry list in display order, in place: the
//       values that are no aggregate are left out, the rest keep their
//       order; `positions` receives, parallel to them, each entry's
//       1-based place in the list as given. The status of `entries`
//       (OLE_E_BLANK for an unset value, the code of a status word), which
//       leaves both untouched; E_OUTOFMEMORY when a list cannot grow.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

namespace JuxTools {

JuxLib::CJuxValue GetForm(const JuxLib::CJuxTransaction& transaction,
                          const JuxLib::CJuxValue& object, const JuxLib::CJuxValue& second,
                          const JuxLib::CJuxValue& objects, JuxLib::CJuxValue& first_out,
                          const JuxLib::CJuxValue* optional, const JuxLib::CJuxValue* texts,
                          JuxLib::CJuxValue& second_out);

inline JuxLib::CJuxValue GetFormA(const JuxLib::CJuxTransaction& transaction,
                                  const JuxLib::CJuxValue& object, const JuxLib::CJuxValue& second,
                                  const JuxLib::CJuxValue& objects, JuxLib::CJuxValue& first_out,
                                  const JuxLib::CJuxValue* optional, const JuxLib::CJuxValue* texts,
                                  JuxLib::CJuxValue& second_out) {
  return GetForm(transaction, object, second, objects, first_out, optional, texts, second_out);
}

JuxLib::CJuxValue GetFormViews(const JuxLib::CJuxTransaction& transaction,
                               const JuxLib::CJuxValue& object, bool* has_dashboard, bool flag,
                               const JuxLib::CJuxObject* view, bool any);

HRESULT SortDisplayItemList(const JuxLib::CJuxTransaction& transaction, JuxLib::CJuxValue& entries,
                            JuxLib::CJuxValueArray& positions);

}  // namespace JuxTools

// The row commands of a list control: the verbs of a client request or
// default action that move, delete, copy, paste and add rows of the list a
// branch path names (lists/branchrows.h), and move the list's selection.
//
//   "ITEM_UP", "ITEM_DOWN"  each selected row trades places with its
//                           neighbour, the lowest (highest) first; the
//                           rewrite flag is set when a row was selected
//   "ITEM_DEL"              the selected rows go, the highest first, each
//                           asked of the site's value check; the first row
//                           after them (else the one before) is selected
//   "COPY"                  the selected rows, in the client's order, become
//                           the user's clipboard for the list's type
//                           (lists/aggregateclipboard.h)
//   "INSERT"                the clipboard's rows for the list's type go in
//                           after the first selected row (else at the end)
//                           and are selected
//   "ADD..."                a new aggregate, through the definition's
//                           creation action, goes in the same place and is
//                           selected; OpensAddedRow pushes it on the zoom
//                           stack
// Every other verb is no command: S_OK, nothing done.
//
// The request names the rows: "sys_selindices" (each index taken once, a
// repeated one ignored), "sys_object", "sys_branchindex", "sys_branchattr"
// and, for a list bound to the value dictionary (flag bit 49),
// "sys_branchfield"; "sys_branchpage" for the zoom-stack entry.
//
// The commands that change rows run only on a list the user may edit (flag
// bit 1 set, bit 3 clear); on any other they answer E_ACCESSDENIED, change
// nothing and leave a trace line. "COPY" changes only the user's clipboard
// and runs on every list.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/uictx.h"

#include <string_view>

// Runs `verb` on the list of `control` (its flag word, transaction and
// bound definition are read). `rows` is the list's value before the
// command, `customization` the list item's customisation dictionary. The
// rewrite flag is set by "ITEM_UP" and "ITEM_DOWN" with a selection and by
// "ITEM_DEL", "INSERT" and "ADD..." always. The status of the last step that
// ran; a failure before the selection step leaves the selection and the
// request's "sys_selindices" and "sys_selobjects" as they were.
[[nodiscard]] HRESULT ExecuteItemCommand(UICtx& control, JuxLib::CJuxDictionary request,
                                         const JuxLib::CJuxValue& rows,
                                         const JuxLib::CJuxValue& customization,
                                         std::string_view verb, bool* rewrite);

// Whether a row added by "ADD..." opens at once: flag bit 14 set, and with
// flag bit 63 also the customisation's "complex" on.
bool OpensAddedRow(UICtx& control, const JuxLib::CJuxValue& customization);

// Whether the control's list may be edited: flag bit 1 set, bit 3 clear.
bool IsEditableList(UICtx& control);

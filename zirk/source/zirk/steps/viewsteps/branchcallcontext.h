// The call context around a command that a view runs as an application: the
// kernel's call-context variables (entry 1 the aggregate naming object, view
// and selection; entry 2 the object) are saved into the view's scope
// dictionary ("sys_bu_selcontext", "sys_bu_selcontainer") with the branch
// target ("sys_bu_parameters"), so that they outlive the requests the
// application may wait through, and are written back when it finishes.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

// Saves the branch target ("sys_branchfield", "sys_branchindex",
// "sys_branchattr") and the call context into `viewScope`, then makes the
// call context name the scope's "sys_view", "sys_selobjects" and
// "sys_object" (the column flag set when "sys_selcolumn" is not empty) and
// "sys_object" the context object. The first failure.
[[nodiscard]] HRESULT EnterBranchCallContext(JuxLib::CJuxTransaction& transaction,
                                             JuxLib::CJuxDictionary& view_scope);

// Writes the saved call context back (an entry saved empty is cleared).
// First, when the current call context still names the scope's object and
// view, the scope's "sys_selobjects" takes its selection and, without the
// column flag, "sys_selcolumn" is cleared, and `selection_taken` is set;
// the failure of that is the answer.
[[nodiscard]] HRESULT LeaveBranchCallContext(JuxLib::CJuxTransaction& transaction,
                                             JuxLib::CJuxDictionary& view_scope,
                                             bool& selection_taken);

// Takes the saved branch target out of "sys_bu_parameters" back into the
// scope: "sys_branchindex" with "sys_branchattr" when both hold values,
// "sys_branchfield" when it holds one. The first failed edit ends it.
[[nodiscard]] HRESULT RestoreBranchTarget(JuxLib::CJuxDictionary& view_scope);

// The branch expression of an item: a kernel expression run when the user
// acts on the item (a value change, a list operation), with the item's
// control scope as its local variables and the branch variables of the
// request ("sys_branchindex", "sys_object", ...) among its global ones.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "viewtree/evaluation/attributepathguard.h"

class Item;
struct ViewProcessContext;

// What one evaluation leaves: the guard of the item's attribute path (its
// end clears the path variables) and the evaluation's result code.
struct BranchExpressionResult {
  AttributePathGuard guard;
  HRESULT result = S_OK;
};

// Evaluates the item's branch expression in `transaction` against the
// context's current value, with the control scope of `value` and
// `second_value` as local variables and, as global ones, the context's
// fallback dictionary when `copy_branch_variables` is set or the current
// dictionary is empty, else the current dictionary. With
// `copy_branch_variables` the branch variables of the current dictionary
// (of the fallback one when it is empty) are copied into the fallback
// dictionary for the evaluation; its "sys_object" and "sys_view" are put
// back afterwards (an empty "sys_view" is removed). An item without a
// branch expression, or a scope that cannot be made, leaves result 0; a
// result of E_FAIL counts as 0. (viewtree/scopes/branchexpression.cpp)
void EvaluateBranchExpression(BranchExpressionResult& record, ViewProcessContext& context,
                              const JuxLib::CJuxTransaction& transaction, Item& item,
                              const JuxLib::CJuxValue& value, const JuxLib::CJuxValue& second_value,
                              bool copy_branch_variables);

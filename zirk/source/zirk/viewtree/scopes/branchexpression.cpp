/*
 * Runs an item's branch expression in steps that build on each other: path variables, control
 * scope, choice of the dictionary for the global variables, evaluation. The record's guard and
 * result are set before the first return, so an early end leaves nothing from a previous use.
 * BranchVariablesCopy changes the chosen dictionary only within the block around the evaluation,
 * and its destructor undoes part of that change.
 */
#include "viewtree/scopes/branchexpression.h"

#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "language/expressions/parsedexpression.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/evaluation/controlscope.h"
#include "viewtree/item/item.h"

#include <optional>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

constexpr const char* kBranchVariables[] = {
    "sys_branchindex",    "sys_branchattr", "sys_branchfield", "sys_branchvalue",
    "sys_branchvalueold", "sys_object",     "sys_view",        "sys_query",
};

// The branch variables of `source` in `target` for the time of one
// evaluation: "sys_object" and "sys_view" of `target` are taken out and come
// back when the copy ends.
class BranchVariablesCopy {
 public:
  // The old object and view are read in the initializer list, before the body empties their
  // entries.
  BranchVariablesCopy(CJuxDictionary& target, const CJuxDictionary& source)
      : target_(target),
        object_(target.GetEntry("sys_object")),
        view_(target.GetEntry("sys_view")) {
    DropResult("taking out the object", target_.SetEntry("sys_object", CJuxValueArray()));
    DropResult("taking out the view", target_.SetEntry("sys_view", CJuxValueArray()));
    for (const char* name : kBranchVariables) {
      if (source.TestEntry(name)) {
        DropResult("copying a branch variable", target_.CopyEntry(source, name));
      } else {
        // A variable missing in the source is emptied, so the expression does not see a stale one
        // of the target.
        DropResult("clearing a branch variable", target_.SetEntry(name, CJuxValueArray()));
      }
    }
  }
  // Puts back only the object and the view; the other six variables keep what was copied.
  ~BranchVariablesCopy() {
    DropResult("restoring the object",
               target_.SetEntry("sys_object", CJuxValueArray::FromValues(&object_, 1)));
    if (JuxLib::HasValue(view_)) {
      DropResult("restoring the view", target_.SetEntry("sys_view", view_));
    } else {
      DropResult("restoring the view", target_.ClearEntry("sys_view"));
    }
  }
  BranchVariablesCopy(const BranchVariablesCopy&) = delete;
  BranchVariablesCopy& operator=(const BranchVariablesCopy&) = delete;

 private:
  CJuxDictionary& target_;
  CJuxValue object_;
  CJuxValue view_;
};

bool IsSameDictionary(const CJuxDictionary& a, const CJuxDictionary& b) {
  // Compares identity: two dictionaries with equal entries are still different.
  return a.Scalar().GetPointer() == b.Scalar().GetPointer();
}

}  // namespace

void EvaluateBranchExpression(BranchExpressionResult& record, ViewProcessContext& context,
                              const JuxLib::CJuxTransaction& transaction, Item& item,
                              const CJuxValue& value, const CJuxValue& second_value,
                              bool copy_branch_variables) {
  record.guard.transaction = context.transaction;
  record.guard.set = false;
  record.result = S_OK;
  if (!IsParsed(item.branch_expression)) return;
  record.result = SetAttributePathVariables(record.guard, context, item);
  if (FAILED(record.result)) return;

  CJuxValue scope;
  ControlScopeOptions options;
  options.with_value = true;
  options.with_calc_cell_edit = true;
  options.with_dashboard = true;
  BuildControlScope(context, scope, &item, value, second_value, CJuxValue(), options);
  if (JuxLib::IsNullValue(scope.Scalar())) return;

  CJuxDictionary local = CJuxDictionary::FromValue(context.current_dictionary);
  CJuxDictionary fallback = CJuxDictionary::FromValue(context.fallback_dictionary);
  const bool local_has_entries = local.GetEntryCount() > 0;
  // With copying on and entries in the current dictionary, the target is the fallback and the
  // source the current one. In the other cases both names mean the same dictionary and nothing
  // needs copying.
  CJuxDictionary& target = copy_branch_variables || !local_has_entries ? fallback : local;
  const CJuxDictionary& source = local_has_entries ? local : fallback;

  CJuxValue answer;
  {
    // Copying a dictionary onto itself would first empty the entries it
    // copies.
    std::optional<BranchVariablesCopy> copy;
    // The optional lets the copy be skipped and still ties the restoring to the end of this block,
    // after Evaluate has returned.
    if (copy_branch_variables && !IsSameDictionary(target, source)) copy.emplace(target, source);
    answer = item.branch_expression.Evaluate(transaction, CJuxValueArray::FromValues(&scope, 1),
                                             CJuxValueArray::FromValues(&target, 1), 0,
                                             context.current_value, CJuxValue());
  }
  record.result = answer.GetResult();
  if (record.result == E_FAIL) record.result = S_OK;
}

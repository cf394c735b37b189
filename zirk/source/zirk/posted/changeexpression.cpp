/*
 * Loads an item's current value, settles whether it counts as changed, and evaluates the item's
 * branch expression with it. A list operation on a unique multiple item is tested first; the
 * zoom's backup is consulted only if that finds nothing and the caller asks for it. A caller that
 * already knows of a change passes `forced`.
 */
#include "posted/changeexpression.h"

#include "h/juxequal.h"
#include "h/juxvaluearray.h"
#include "posted/uipathscope.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/viewresult.h"
#include "viewtree/evaluation/uipathattributes.h"
#include "viewtree/item/item.h"
#include "viewtree/scopes/branchexpression.h"

#include <string_view>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// Code and text must both match: "ADD" under kCommandCreateInList counts, the same text under
// another code does not.
bool IsListOperation(const ViewResult& result) {
  switch (result.code.ToInteger()) {
    case kCommandFocusRow:
    case kCommandCreateInList:
    case kCommandKeepViewB:
    case kCommandKeepViewA:
      break;
    default:
      return false;
  }
  const std::string_view command = CommandText(result);
  return command == "ADD" || command == "ITEM_DEL" || command == "INSERT";
}

// The backup's value differs from `value` for the same object and path.
bool DiffersFromBackup(const ViewProcessContext& context, const Item& item,
                       const ViewResult& result, const CJuxValue& value) {
  CJuxValue backup_value;
  if (FAILED(context.GetVariable("sys_valuebackup", &backup_value))) return false;
  const CJuxDictionary backup = CJuxDictionary::FromValue(backup_value.Scalar());
  if (!JuxLib::HasValue(backup_value) || item.query) return false;
  const JuxLib::CJuxTransaction& transaction = context.transaction;
  // A backup taken of another object or path says nothing about this item, so a mismatch answers
  // false, not changed.
  if (!JuxLib::KernelValuesEqual(backup.GetEntryValue("sys_object"), context.object, transaction)) {
    return false;
  }
  CJuxValueArray definitions, indices, flags;
  // The backup is compared by attributes and indices, so the result's UI path is converted to that
  // form first; `flags` takes no part.
  if (FAILED(GetAttributePathFromUIPath(transaction, result.branch_attributes, result.branch_index,
                                        definitions, indices, flags))) {
    return false;
  }
  if (!JuxLib::KernelValuesEqual(backup.GetEntry("sys_branchattr"), definitions, transaction) ||
      !JuxLib::KernelValuesEqual(backup.GetEntry("sys_branchindex"), indices, transaction)) {
    return false;
  }
  const CJuxValue old_value = backup.GetEntry("sys_branchvalue");
  if (JuxLib::IsEmptyValue(old_value) && JuxLib::IsEmptyValue(value)) return false;
  return !JuxLib::KernelValuesEqual(old_value, value, transaction);
}

}  // namespace

HRESULT RunChangeExpression(ViewProcessContext& context, Item& item, const ViewResult& result,
                            bool forced, bool compare_backup) {
  bool changed = item.multiple && item.unique && IsListOperation(result);
  CJuxValue value;
  if (!item.query) {
    // The result's path is in scope only while the value loads. A search field skips this and
    // passes an empty value on.
    const UiPathScope path(context, result);
    if (const HRESULT loaded =
            item.LoadAttribute(context, value, nullptr, context.object, true, false);
        FAILED(loaded)) {
      return loaded;
    }
  }
  // The load comes first because both this comparison and the expression need the value; its
  // failure is answered even if nothing changed.
  if (!changed && compare_backup) changed = DiffersFromBackup(context, item, result, value);
  if (!changed && !forced) return S_OK;
  BranchExpressionResult record;
  EvaluateBranchExpression(record, context, context.transaction, item, value, CJuxValue(), false);
  return record.result;
}

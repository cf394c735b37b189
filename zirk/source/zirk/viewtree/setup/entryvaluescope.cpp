/*
 * Decides whether a value may be entered in an item, first by the item's entry rule and then by
 * the user's set access to the attribute. PrepareEntryValueScope resets the record and runs the
 * checks only when forced or when the item asks for it. The set access is not looked at once the
 * rule has refused. The rule reads variables published through the record's guard, so they must be
 * set before it is evaluated.
 */
#include "viewtree/setup/entryvaluescope.h"

#include "h/juxvaluearray.h"
#include "language/expressions/parsedexpression.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/evaluation/controlscope.h"
#include "viewtree/item/item.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The context's object grants one of the objects `rights` lists, tested in
// list order; an empty list asks for none.
bool GrantsOneOf(const ViewProcessContext& context, const CJuxValue& rights) {
  // Tells an answer without objects, which allows the value, from one whose objects were all
  // refused. A text answer is skipped by the tag test, so it leaves this false and the result is
  // true.
  bool asked = false;
  const CJuxObject object = CJuxObject::FromValue(context.object);
  for (const CJuxValue* right = CJuxValueArray::GetData(rights);
       right != JuxLib::ValueArrayEnd(rights); ++right) {
    if (right->GetTag() != JuxLib::JuxTag::kObject) continue;
    asked = true;
    if (object.CheckAccess(context.transaction, CJuxObject::FromValue(*right)).ToBoolean()) {
      return true;
    }
  }
  return !asked;
}

// The entry-access rule for `value`: an error, or rights of which the
// context's object grants none, refuse it.
bool RuleAllows(EntryValueScope& record, ViewProcessContext& context, Item& item,
                const CJuxValue& value) {
  if (!IsParsed(item.entry_expression)) return true;
  if (FAILED(SetAttributePathVariables(record.guard, context, item))) return false;
  CJuxValue scope;
  BuildControlScope(context, scope, &item, CJuxValue(), value, CJuxValue(), {.with_value = true});
  SetControlScopeEntry(scope, "isedit", JuxLib::CJuxBoolean::FromBool(true));
  const CJuxValue rights = EvaluateInControlScope(context, item.entry_expression, scope,
                                                  context.variables, context.object, CJuxValue());
  // Must come before GrantsOneOf, which allows an answer that names no objects.
  if (FAILED(rights.GetResult())) return false;
  return GrantsOneOf(context, rights);
}

// A value on an object that has the attribute needs its set access.
bool SetAccessAllows(const ViewProcessContext& context, const CJuxValue& value,
                     const CJuxObject& attribute_definition) {
  if (!JuxLib::HasValue(value) || !JuxLib::HasValue(attribute_definition) ||
      !JuxLib::HasValue(context.object)) {
    return true;
  }
  const CJuxObject object = CJuxObject::FromValue(context.object);
  if (!object.HasAttribute(context.transaction, attribute_definition).ToBoolean()) return true;
  return object.CheckAggregateSetAccess(context.transaction, attribute_definition);
}

}  // namespace

void PrepareEntryValueScope(EntryValueScope& record, ViewProcessContext& context, Item& item,
                            const CJuxValue& value, CJuxObject& attribute_definition, bool force) {
  // Clears what an earlier use of the record published, before the guard's transaction is
  // replaced.
  ClearAttributePathVariables(record.guard);
  record.guard.transaction = context.transaction;
  record.changeable = false;
  if (force || item.entry_evaluation) {
    record.changeable = RuleAllows(record, context, item, value) &&
                        SetAccessAllows(context, value, attribute_definition);
  }
  // Blanked last because SetAccessAllows still reads it, and blanked even when no check ran.
  attribute_definition = CJuxObject();
}

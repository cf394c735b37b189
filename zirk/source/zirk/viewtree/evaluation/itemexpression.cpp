/*
 * Evaluates an item's expressions and rules in its control scope. EvaluateItemExpression publishes
 * the attribute path, builds the scope, adjusts its entries and then evaluates; EvaluateItemRule
 * picks the variables and hands over to it. EvaluateChangeableRule takes a shorter way, with no
 * published path and no zoom entries. The path variables stay set after a call until the caller's
 * guard ends or is cleared.
 */
#include "viewtree/evaluation/itemexpression.h"

#include "h/droppedresult.h"
#include "language/expressions/parsedexpression.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/evaluation/controlscope.h"
#include "viewtree/item/item.h"

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

namespace {

// Overwrites the "isedit" that BuildControlScope took from the item, so it must run after the
// build.
void SetEditEntry(const CJuxValue& scope, bool is_edit) {
  SetControlScopeEntry(scope, "isedit", JuxLib::CJuxBoolean::FromBool(is_edit));
}

CJuxValue Evaluate(const ViewProcessContext& context, const JuxLib::CJuxExpression& expression,
                   const CJuxValue& scope, const CJuxValue& variables,
                   const CJuxValue& this_object) {
  return EvaluateInControlScope(context, expression, scope, variables, this_object, CJuxValue());
}

}  // namespace

const CJuxValue& PickItemVariables(const ViewProcessContext& context, bool use_scope,
                                   const CJuxValue& given) {
  // Given variables win. Otherwise, with two entries in context.variables and use_scope false the
  // variables are used; with no entries, or use_scope true, it is context.scope. The answer is a
  // reference to `given` or into the context, so it must not outlive them.
  if (JuxLib::HasValue(given)) return given;
  const bool no_variables = CJuxDictionary::FromValue(context.variables).GetEntryCount() == 0;
  return use_scope || no_variables ? context.scope : context.variables;
}

bool EvaluateItemExpression(AttributePathGuard& guard, ViewProcessContext& context, Item& item,
                            const JuxLib::CJuxExpression& expression, CJuxValue* out,
                            const CJuxValue& variables, const CJuxValue& object,
                            const ControlScopeOptions& options, bool is_edit) {
  // Returns before anything is published; `out` is left as it was.
  if (!IsParsed(expression)) return false;
  // The answer has no room for an error: without the path variables the
  // expression reads an empty attribute path.
  DropResult("publishing the attribute path", SetAttributePathVariables(guard, context, item));
  CJuxValue scope;
  BuildControlScope(context, scope, &item, CJuxValue(), CJuxValue(), CJuxValue(), options);
  // Can only switch editing on: with is_edit false the item's own byte stays in the scope.
  if (is_edit) SetEditEntry(scope, true);
  DropResult("setting the zoom entries", SetZoomScopeEntries(context, scope));
  // An object without a value is replaced by the context's root object as the expression's this
  // object.
  const CJuxValue result = Evaluate(context, expression, scope, variables,
                                    JuxLib::HasValue(object) ? object : context.object);
  // `out` receives the result even when it is empty and the call answers false.
  if (out != nullptr) *out = result;
  return !JuxLib::IsEmptyValue(result);
}

bool EvaluateItemRule(AttributePathGuard& guard, ViewProcessContext& context, Item& item,
                      const JuxLib::CJuxExpression& expression, CJuxValue* out, bool use_scope,
                      const CJuxValue& object, const ControlScopeOptions& options, bool is_edit,
                      const CJuxValue& given_variables) {
  return EvaluateItemExpression(guard, context, item, expression, out,
                                PickItemVariables(context, use_scope, given_variables), object,
                                options, is_edit);
}

bool EvaluateChangeableRule(ItemEvaluation& evaluation, ViewProcessContext& context, Item& item,
                            const CJuxValue& object, bool use_scope, bool is_edit,
                            const CJuxValue& given_variables) {
  const JuxLib::CJuxExpression& expression = item.expressions[Item::kChangeable];
  if (!IsParsed(expression)) return false;
  CJuxValue scope;
  BuildControlScope(context, scope, &item, CJuxValue(), CJuxValue(), CJuxValue(), {});
  // Here the caller's flag replaces the item's byte in both directions, so false also switches
  // editing off.
  SetEditEntry(scope, is_edit);
  // `object` is passed on as given, without the fall back to the root object.
  const CJuxValue result = Evaluate(context, expression, scope,
                                    PickItemVariables(context, use_scope, given_variables), object);
  // An empty result leaves `evaluation` untouched, including an answer stored earlier.
  if (JuxLib::IsEmptyValue(result)) return false;
  evaluation.answer = result.ToBoolean();
  evaluation.known = true;
  // True means that the rule gave an answer; the answer itself may be false.
  return true;
}

HRESULT SetZoomScopeEntries(ViewProcessContext& context, const CJuxValue& scope) {
  if (!context.zoom_level) return S_OK;
  SetControlScopeEntry(scope, "iszoomlevel", JuxLib::CJuxBoolean::FromBool(true));
  // The field id is added only within a zoom level and when it is not empty, so an expression may
  // find "iszoomlevel" without it.
  if (!context.zoom_level_field_id.empty()) {
    SetControlScopeEntry(scope, "zoomlevelfieldid",
                         JuxLib::CJuxString::FromCStr(context.zoom_level_field_id.c_str()));
  }
  return S_OK;
}

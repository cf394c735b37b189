/*
 * Describes a control as a kernel dictionary and evaluates expressions against it.
 * BuildControlScope fills a new dictionary from the context and the item, SetControlScopeEntry
 * lets callers add or overwrite entries afterwards, and EvaluateInControlScope passes the result
 * on as the local scope. The build has to come first, since the other setter ignores a scope that
 * holds no dictionary. A failed entry does not stop the build.
 */
#include "viewtree/evaluation/controlscope.h"

#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempredicates.h"

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// Neither unset nor an error value.
bool IsSet(const CJuxValue& value) {
  // Looks at the tag alone, so a failed value is left out of the scope just like an unset one.
  return value.GetTag() != JuxLib::JuxTag::kUnset && value.GetTag() != JuxLib::JuxTag::kStatus;
}

void SetEntry(CJuxDictionary& scope, const char* key, const CJuxValue& value) {
  DropResult("setting a control scope entry",
             scope.SetEntry(key, CJuxValueArray::FromValues(&value, 1)));
}

void SetBoolean(CJuxDictionary& scope, const char* key, bool value) {
  SetEntry(scope, key, JuxLib::CJuxBoolean::FromBool(value));
}

// The context value, else the widget's form action of a control-id
// prefixed answer.
CJuxValue FindContextObject(const ViewProcessContext& context) {
  // A context value that is set wins, and the form action is then not looked up.
  if (IsSet(context.context_value)) return context.context_value;
  if (!IsControlIdPrefixed(context)) return CJuxValue();
  return GetObjectVariable(context, "sys_ctrlwidgetformaction");
}

}  // namespace

CJuxValue BuildControlScope(ViewProcessContext& context, CJuxValue& scope, const Item* item,
                            const CJuxValue& parent, const CJuxValue& value,
                            const CJuxValue& container, const ControlScopeOptions& options) {
  CJuxDictionary dictionary = JuxLib::CJuxRuntime::CreateDictionary();
  // `scope` and `dictionary` share one kernel dictionary, so entries set below show through
  // `scope`. It is assigned before the check so that a failure is answered too.
  scope = dictionary;
  if (FAILED(dictionary.GetResult())) return scope;
  SetEntry(dictionary, "root", context.object);
  if (item != nullptr) SetEntry(dictionary, "attribute", item->definition);
  if (item != nullptr || context.current_item.present) {
    // Both bytes come from the same source: the item when there is one, even if the current item
    // differs.
    const bool edit = item != nullptr ? item->edit : context.current_item.edit;
    const bool query = item != nullptr ? item->query : context.current_item.query;
    SetBoolean(dictionary, "isedit", edit);
    // Stored negated: a query item gives isvalue 0.
    SetBoolean(dictionary, "isvalue", !query);
  }
  SetBoolean(dictionary, "iseditcommon", context.edit_common);
  // One of the two sources is enough; a current value alone makes this entry true.
  SetBoolean(dictionary, "issingleattribute",
             JuxLib::HasValue(context.single_attribute_value) ||
                 !JuxLib::IsNullValue(context.current_value));
  if (options.with_dashboard)
    SetBoolean(dictionary, "isdashboard", IsPageOrControlIdPrefixed(context));
  if (options.with_calc_cell_edit) SetBoolean(dictionary, "iscalccelledit", context.calc_cell_edit);
  if (options.with_calc_widget) SetBoolean(dictionary, "iscalcwidget", context.calc_widget);
  if (IsSet(parent)) SetEntry(dictionary, "parent", parent);
  // No IsSet test here, unlike parent and container: the option decides, so an expression finds
  // the key even when the value is blank.
  if (options.with_value) SetEntry(dictionary, "value", value);
  if (IsSet(container)) SetEntry(dictionary, "container", container);
  const CJuxValue context_object = FindContextObject(context);
  if (IsSet(context_object)) SetEntry(dictionary, "context", context_object);
  return scope;
}

void SetControlScopeEntry(const CJuxValue& scope, const char* key, const CJuxValue& value) {
  if (scope.GetTag() != JuxLib::JuxTag::kDictionary) return;
  // The handle refers to the caller's dictionary, so the entry changes although `scope` is const;
  // itemexpression.cpp relies on this to overwrite "isedit".
  CJuxDictionary dictionary = CJuxDictionary::FromValue(scope);
  SetEntry(dictionary, key, value);
}

CJuxValue EvaluateInControlScope(const ViewProcessContext& context,
                                 const JuxLib::CJuxExpression& expression, const CJuxValue& scope,
                                 const CJuxValue& global, const CJuxValue& this_object,
                                 const CJuxValue& second_object, JuxLib::CJuxObject* result_type) {
  // The two scopes are wrapped as one-element lists while the two objects go in as they are.
  return expression.Evaluate(context.transaction, CJuxValueArray::FromValues(&scope, 1),
                             CJuxValueArray::FromValues(&global, 1), 0, this_object, second_object,
                             result_type);
}

/*
 * Runs a branch's condition through one shared helper; the two overloads differ in which
 * expression they read and which flag they write. The scope carries the item but no parent, value,
 * container or optional entries.
 */
#include "viewtree/evaluation/controlcondition.h"

#include "viewcache/viewprocesscontext.h"
#include "viewtree/evaluation/controlscope.h"
#include "viewtree/templatebranch.h"

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

namespace {

// `expression` read as a boolean in the item's control scope: true when no
// scope can be made; the status of the read.
HRESULT Evaluate(const JuxLib::CJuxExpression& expression, Item& item, ViewProcessContext& context,
                 bool& result) {
  result = true;
  CJuxValue scope;
  BuildControlScope(context, scope, &item, CJuxValue(), CJuxValue(), CJuxValue(), {});
  // Without a dictionary the condition holds: `result` stays true and the status is S_OK.
  if (scope.GetTag() != JuxLib::JuxTag::kDictionary) return S_OK;
  // One entry is enough for the parameters to be the global scope; with none, the fallback
  // dictionary is used.
  const bool local_has_entries = CJuxDictionary::FromValue(context.parameters).GetEntryCount() > 0;
  const CJuxValue& global = local_has_entries ? context.parameters : context.fallback_dictionary;
  const CJuxValue value =
      EvaluateInControlScope(context, expression, scope, global, context.object, CJuxValue());
  const JuxLib::CJuxBoolean boolean = JuxLib::CJuxBoolean::FromValue(value);
  // Written before the status is answered, so a failed read also replaces the initial true.
  result = boolean.ToBoolean();
  return boolean.GetResult();
}

}  // namespace

HRESULT EvaluateControlCondition(TemplateBranchEntry& entry, Item& item,
                                 ViewProcessContext& context) {
  return Evaluate(entry.expression, item, context, entry.result);
}

HRESULT EvaluateControlCondition(TemplateBranch& branch, Item& item, ViewProcessContext& context) {
  return Evaluate(branch.text.application_expression, item, context, branch.shown);
}

#include "viewtree/evaluation/controlcondition.h"

#include "viewcache/viewprocesscontext.h"
#include "viewtree/evaluation/controlscope.h"
#include "viewtree/templatebranch.h"

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

HRESULT EvaluateControlCondition(TemplateBranchEntry& entry, Item& item,
                                 ViewProcessContext& context) {
  entry.result = true;
  CJuxValue scope;
  BuildControlScope(context, scope, &item, CJuxValue(), CJuxValue(), CJuxValue(), {});
  if (scope.GetTag() != JuxLib::JuxTag::kDictionary) return S_OK;
  const bool local_has_entries = CJuxDictionary::FromValue(context.parameters).GetEntryCount() > 0;
  const CJuxValue& global = local_has_entries ? context.parameters : context.fallback_dictionary;
  const CJuxValue result =
      EvaluateInControlScope(context, entry.expression, scope, global, context.object, CJuxValue());
  const JuxLib::CJuxBoolean boolean = JuxLib::CJuxBoolean::FromValue(result);
  entry.result = boolean.ToBoolean();
  return boolean.GetResult();
}

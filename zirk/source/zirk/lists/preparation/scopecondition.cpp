/*
 * Builds a control scope for the condition's owner, picks the variables the condition may read and
 * evaluates it there.
 */
#include "lists/preparation/scopecondition.h"

#include "juxlib/juxruntime.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/evaluation/controlscope.h"

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

// The tag is tested first, so only a real dictionary is converted and counted.
bool HasEntries(const CJuxValue& dictionary) {
  return dictionary.GetTag() == JuxLib::JuxTag::kDictionary &&
         CJuxDictionary::FromValue(dictionary).GetEntryCount() > 0;
}

CJuxValue ConditionVariables(const ViewProcessContext& context) {
  const CJuxValue& local = context.current_dictionary;
  if (HasEntries(local) &&
      !JuxLib::HasValue(CJuxDictionary::FromValue(local).GetEntry("sys_writemode"))) {
    return local;
  }
  if (HasEntries(context.fallback_dictionary)) return context.fallback_dictionary;
  return JuxLib::CJuxRuntime::CreateDictionary();
}

}  // namespace

HRESULT EvaluateScopeCondition(ViewProcessContext& context,
                               const JuxLib::CJuxExpression& expression, const CJuxValue& owner,
                               bool& out) {
  CJuxValue scope;
  BuildControlScope(context, scope, nullptr, owner, CJuxValue(), CJuxValue(), {});
  // S_FALSE is no failure, so a caller's preset `out` decides: DisplayExpressionShows presets true
  // and the page is shown.
  if (!JuxLib::HasValue(scope)) return S_FALSE;
  const CJuxValue answer = EvaluateInControlScope(
      context, expression, scope, ConditionVariables(context), context.object, CJuxValue());
  // Written even when the answer is a failure, so the status must be looked at before `out`.
  out = answer.ToBoolean();
  return answer.GetResult();
}

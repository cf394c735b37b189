/*
 * Evaluates a view hint in the control scope of an item and passes the outcome to the failure
 * report before handing it back. A boolean hint and a value hint share that evaluation and differ
 * in what they keep of it. A dynamic property entry is wrapped as a value hint and takes the
 * outcome back.
 */
#include "viewtree/evaluation/viewhint.h"

#include "h/juxvaluearray.h"
#include "language/expressions/evaluationreport.h"
#include "language/expressions/parsedexpression.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/evaluation/controlscope.h"
#include "viewtree/setup/itemproperty.h"

using JuxLib::CJuxType;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

constexpr char kFailureText[] = "Error evaluating ViewHint expression";

CJuxValue EvaluateHint(const ViewHint& hint, ViewProcessContext& context, const CJuxValue& object,
                       const Item* item) {
  CJuxValue scope;
  BuildControlScope(context, scope, item, CJuxValue(), CJuxValue(), CJuxValue(),
                    {.with_dashboard = true});
  const CJuxValue result = EvaluateInControlScope(
      context, hint.expression, scope, context.fallback_dictionary, context.object, object);
  ReportEvaluationFailure(result.GetResult(), kViewHintEvent, kFailureText);
  return result;
}

}  // namespace

HRESULT EvaluateViewHint(ViewHint& hint, ViewProcessContext& context, const CJuxValue& object,
                         const Item* item) {
  if (hint.boolean_hint) {
    const JuxLib::CJuxBoolean boolean =
        JuxLib::CJuxBoolean::FromValue(EvaluateHint(hint, context, object, item));
    // A result without a boolean value leaves the earlier answer in place.
    if (JuxLib::HasValue(boolean)) hint.result = boolean.ToBoolean();
    return boolean.GetResult();
  }
  if (!IsParsed(hint.expression)) return S_OK;
  hint.value = EvaluateHint(hint, context, object, item);
  // A list of booleans answers through its first element, so [true, false] becomes true; an empty
  // one stays a list and leaves the earlier answer alone.
  if (hint.value.GetType() == CJuxType::BOOLEANARRAY && hint.value.GetValueCount() > 0) {
    hint.value = CJuxValue(CJuxValueArray::GetData(hint.value)[0]);
  }
  if (hint.value.GetType() == CJuxType::BOOLEAN) hint.result = hint.value.ToBoolean();
  return hint.value.GetResult();
}

HRESULT EvaluatePropertyHint(ItemProperty& entry, ViewProcessContext& context,
                             const CJuxValue& object, const Item* item) {
  if (!entry.dynamic || !entry.IsParsed()) return S_OK;
  // The hint starts with the entry's own flag and value, so a result that is no boolean hands the
  // old flag back.
  ViewHint hint{entry.GetExpression(), false, entry.flag, entry.value};
  const HRESULT result = EvaluateViewHint(hint, context, object, item);
  // The value is written back on failure too, so the entry then holds the failed result.
  entry.value = hint.value;
  entry.flag = hint.result;
  return result;
}

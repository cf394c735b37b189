/*
 * Evaluates kernel expression texts through the expression cache. Both text functions lead to
 * EvaluateText, which looks up the entry and passes it to EvaluateCachedExpression; that function
 * runs the parsed expression, shapes the output and reports failures. The status travels
 * separately from the output, because a failure and an empty result both give a blank value.
 */
#include "language/expressions/expressiontext.h"

#include "h/juxvaluearray.h"
#include "language/expressions/evaluationreport.h"
#include "state/expressioncache.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The count alone does not decide the shape: one value of a multi-valued type stays a list of one,
// so callers see a list however many values it holds.
CJuxValue Output(const CJuxTransaction& transaction, const CJuxValue& result,
                 const CJuxObject& type) {
  if (FAILED(result.GetResult()) || result.GetValueCount() == 0) return CJuxValue();
  if (result.GetValueCount() == 1 && !ResultIsMultiValued(transaction, type)) {
    return result.GetScalarEx();
  }
  return result;
}

HRESULT EvaluateText(const CJuxTransaction& transaction, const CJuxValue& local,
                     const CJuxValue& global, const CJuxValue& this_object,
                     const CJuxValue& second_object, const char* text, CJuxValue& out) {
  // Returning before the lookup keeps empty texts out of the cache.
  if (text == nullptr || *text == '\0') return S_OK;
  return EvaluateCachedExpression(GetExpressionCache()->Lookup(text), transaction, local, global,
                                  this_object, second_object, &out);
}

}  // namespace

CJuxObject GetContextObject(const CJuxValue& dictionary) {
  const auto entries = JuxLib::CJuxDictionary::FromValue(dictionary);
  // The order is the precedence. An entry that holds no object is passed over: with a blank
  // "mosk_object" and an object in "sys_object", the latter is returned.
  for (const char* key : {"mosk_object", "sys_object", "root"}) {
    const CJuxObject object = CJuxObject::FromValue(entries.GetEntry(key));
    if (JuxLib::HasValue(object)) return object;
  }
  return CJuxObject();
}

HRESULT EvaluateCachedExpression(CachedExpression& entry, const CJuxTransaction& transaction,
                                 const CJuxValue& local, const CJuxValue& global,
                                 const CJuxValue& this_object, const CJuxValue& second_object,
                                 CJuxValue* out) {
  // Counted before the parse status is checked, so uses of a text that does not parse count too.
  entry.CountUse();
  const JuxLib::CJuxExpression& expression = entry.Parsed();
  if (FAILED(expression.GetStatus())) {
    if (out) *out = CJuxValue();
    return expression.GetStatus();
  }
  CJuxObject type;
  // The kernel fills `type` during this call, and Output needs it afterwards to tell a list from a
  // single value.
  const CJuxValue result = expression.Evaluate(transaction, CJuxValueArray::FromValues(&local, 1),
                                               CJuxValueArray::FromValues(&global, 1), 0,
                                               this_object, second_object, &type);
  if (out) *out = Output(transaction, result, type);
  // Taken from the result itself, since `out` may be null and no longer shows a failure.
  const HRESULT status = result.GetResult();
  ReportEvaluationFailure(status, kCachedExpressionEvent, "Error evaluating evaluate expression");
  return status;
}

HRESULT EvaluateExpressionText(const CJuxTransaction& transaction, const CJuxValue& local,
                               const CJuxValue& global, CJuxValue& this_object,
                               const CJuxValue& second_object, const char* text, CJuxValue& out) {
  // The parameter is a reference, so the caller keeps the object found, even when the text is
  // empty and nothing is evaluated.
  if (JuxLib::IsNullValue(this_object)) this_object = GetContextObject(global);
  return EvaluateText(transaction, local, global, this_object, second_object, text, out);
}

HRESULT EvaluateExpressionTextDirect(const CJuxTransaction& transaction, const CJuxValue& local,
                                     const CJuxValue& global, const CJuxValue& this_object,
                                     const CJuxValue& second_object, const char* text,
                                     CJuxValue& out) {
  return EvaluateText(transaction, local, global, this_object, second_object, text, out);
}

/*
 * Decides conditions by one of two routes. EvaluateConditionText picks the route: expression lines
 * and kernel texts go through the thread's expression cache, other texts to the JseParser. The
 * kernel route ends in EvaluateConditionExpression, which callers holding a parsed expression can
 * also reach directly or through EvaluateConditionWithScope. The decision comes back in `out` and
 * the failure, if there is one, in the HRESULT.
 */
#include "language/expressions/condition.h"

#include "com/variant.h"
#include "h/juxvaluearray.h"
#include "language/expressions/evaluationreport.h"
#include "language/expressions/expressiontext.h"
#include "language/jse/jseparser.h"
#include "state/expressioncache.h"

#include <cstring>
#include <string>

using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

namespace {

constexpr char kKernelPrefix[] = "BOOLEAN(";

// The expression lines joined by line feeds.
std::string JoinLines(const CJuxValue& lines) {
  std::string text;
  const std::uint32_t count = lines.GetValueCount();
  const CJuxValue* line = JuxLib::CJuxValueArray::GetData(lines);
  for (std::uint32_t i = 0; i < count; ++i) {
    if (i > 0) text += '\n';
    // An element that is no string adds nothing, but its line feed is already there, so later
    // lines keep their numbers: "a", 5, "b" gives "a", an empty line and "b".
    if (line[i].GetTag() == JuxLib::JuxTag::kString) text += JuxLib::CJuxString::GetChars(line[i]);
  }
  return text;
}

// Null and empty texts count as kernel texts, since that route answers them with S_OK and they
// never reach the step parser. The comparison covers the 8 characters of the prefix without its
// terminating zero, so "boolean(1)" is step language.
bool IsKernelText(const char* text) {
  return text == nullptr || *text == '\0' ||
         std::strncmp(text, kKernelPrefix, sizeof(kKernelPrefix) - 1) == 0;
}

// A step-language condition: an expression list whose last value decides.
HRESULT EvaluateStepLanguage(JseParser& parser, const char* text, bool& out) {
  Variant value;
  if (!parser.EvaluateList(text, value.Get())) return parser.Result();
  // Has to come before the conversion: VariantChangeType cannot turn VT_NULL into a boolean, and a
  // null value would be reported as an error instead of counting as false.
  if (value.Type() == VT_EMPTY || value.Type() == VT_NULL) return parser.Result();
  Variant boolean;
  const HRESULT hr = VariantChangeType(boolean.Get(), value.Get(), 0, VT_BOOL);
  if (FAILED(hr)) {
    parser.ReportConversionError("bool", value.Get(), hr);
  } else {
    out = boolean.Get()->boolVal != VARIANT_FALSE;
  }
  return parser.Result();
}

HRESULT EvaluateKernelText(JseParser& parser, const CJuxValue& object, const char* text,
                           bool& out) {
  return EvaluateConditionTextCached(parser.Transaction(), parser.Root(), parser.Parameters(),
                                     object, text, out);
}

}  // namespace

HRESULT EvaluateConditionText(JseParser& parser, const CJuxValue& object, const char* text,
                              const CJuxValue& lines, bool& out) {
  // Needed here because the cached route returns on an empty text without touching `out`.
  out = false;
  if (lines.GetValueCount() > 0) {
    // The joined text is a temporary that lives until this call returns, so its characters must
    // not be used by pointer after that.
    return EvaluateKernelText(parser, object, JoinLines(lines).c_str(), out);
  }
  if (IsKernelText(text)) return EvaluateKernelText(parser, object, text, out);
  return EvaluateStepLanguage(parser, text, out);
}

HRESULT EvaluateConditionTextCached(const CJuxTransaction& transaction, const CJuxValue& local,
                                    const CJuxValue& dictionary, const CJuxValue& second_object,
                                    const char* text, bool& out) {
  const JuxLib::CJuxObject this_object = GetContextObject(dictionary);
  // Returns before the cache is asked, so an empty text makes no entry there.
  if (text == nullptr || *text == '\0') return S_OK;
  // Held until the evaluation has returned, because `entry` is a reference obtained from this
  // cache.
  EngineCacheRef<ExpressionCache> cache = GetExpressionCache();
  CachedExpression& entry = cache->Lookup(text);
  entry.CountUse();
  return EvaluateConditionExpression(transaction, local, dictionary, this_object, second_object,
                                     entry.Parsed(), out);
}

HRESULT EvaluateConditionExpression(const CJuxTransaction& transaction, const CJuxValue& local,
                                    const CJuxValue& global, const CJuxValue& this_object,
                                    const CJuxValue& second_object,
                                    const JuxLib::CJuxExpression& expression, bool& out) {
  out = false;
  // A parse failure is returned without a report; only the outcome of an evaluation is passed to
  // ReportEvaluationFailure.
  if (FAILED(expression.GetStatus())) return expression.GetStatus();
  // The kernel takes arrays of scopes, so each single scope is wrapped as an array of one.
  const CJuxValue result = expression.Evaluate(
      transaction, JuxLib::CJuxValueArray::FromValues(&local, 1),
      JuxLib::CJuxValueArray::FromValues(&global, 1), 0, this_object, second_object);
  // A value that is no boolean decides false.
  out = JuxLib::CJuxBoolean::FromValue(result).ToBoolean();
  // The evaluation has no separate status; a failure travels inside the result value and is taken
  // out here.
  const HRESULT status = result.GetResult();
  ReportEvaluationFailure(status, kConditionEvent, "Error evaluating condition expression");
  return status;
}

HRESULT EvaluateConditionWithScope(const CJuxTransaction& transaction, const CJuxValue& local,
                                   const CJuxValue& dictionary, const CJuxValue& second_object,
                                   const JuxLib::CJuxExpression& expression, bool& out) {
  return EvaluateConditionExpression(transaction, local, dictionary, GetContextObject(dictionary),
                                     second_object, expression, out);
}

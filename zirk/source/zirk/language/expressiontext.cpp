/*
 * Evaluates kernel expression texts, parsing the text anew on each call. The two public functions
 * differ only in the this-object: one fills a blank one from the global scope, the other passes it
 * on as given. Both answer an empty text themselves and leave the rest to Evaluate, which returns
 * the status and shapes the output.
 */
#include "language/expressiontext.h"

#include "h/juxvaluearray.h"
#include "juxlib/juxtools.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// Parse flags of cached and step expressions.
constexpr std::uint32_t kCompile = 2;

// A result without a type counts as a list.
bool IsMultipleResult(const CJuxTransaction& transaction, const CJuxObject& type) {
  return !JuxLib::HasValue(type) || JuxTools::IsMultipleTypeOrAttribute(transaction, type);
}

// A failed or empty result clears `out`, so no earlier value survives. One value of a
// single-valued type comes out as a scalar; one value of a list type, or three values of any type,
// come out as the list.
HRESULT Evaluate(const CJuxTransaction& transaction, const CJuxValue& local,
                 const CJuxValue& global, const CJuxValue& thisObject,
                 const CJuxValue& secondObject, const char* text, CJuxValue& out) {
  const JuxLib::CJuxExpression expression = JuxLib::CJuxExpression::Parse(text, kCompile);
  CJuxObject type;
  const CJuxValue result = expression.Evaluate(transaction, CJuxValueArray::FromValues(&local, 1),
                                               CJuxValueArray::FromValues(&global, 1), 0,
                                               thisObject, secondObject, &type);
  // Kept apart from `out`, where a failure looks the same as a successful result without values.
  const HRESULT status = result.GetResult();
  if (FAILED(status) || result.GetValueCount() == 0) {
    out = CJuxValue();
  } else if (result.GetValueCount() == 1 && !IsMultipleResult(transaction, type)) {
    out = result.GetScalarEx();
  } else {
    out = result;
  }
  return status;
}

bool IsEmptyText(const char* text) { return text == nullptr || *text == '\0'; }

}  // namespace

CJuxObject GetContextObject(const CJuxValue& dictionary) {
  JuxLib::CJuxDictionary entries;
  entries.Assign(dictionary);
  // The first key that holds an object wins, so "root" counts only when neither of the other two
  // has one.
  for (const char* key : {"mosk_object", "sys_object", "root"}) {
    const CJuxObject object = CJuxObject::FromValue(entries.GetEntry(key));
    if (JuxLib::HasValue(object)) return object;
  }
  return CJuxObject();
}

HRESULT EvaluateExpressionText(const CJuxTransaction& transaction, const CJuxValue& local,
                               const CJuxValue& global, CJuxValue& thisObject,
                               const CJuxValue& secondObject, const char* text, CJuxValue& out) {
  // Done before the empty-text check, so the caller's thisObject is filled in even when no
  // expression runs.
  if (JuxLib::IsNullValue(thisObject)) thisObject = GetContextObject(global);
  if (IsEmptyText(text)) return S_OK;
  return Evaluate(transaction, local, global, thisObject, secondObject, text, out);
}

HRESULT EvaluateExpressionTextDirect(const CJuxTransaction& transaction, const CJuxValue& local,
                                     const CJuxValue& global, const CJuxValue& thisObject,
                                     const CJuxValue& secondObject, const char* text,
                                     CJuxValue& out) {
  // `out` keeps its previous value here, unlike after an evaluation without values, which blanks
  // it.
  if (IsEmptyText(text)) return S_OK;
  return Evaluate(transaction, local, global, thisObject, secondObject, text, out);
}

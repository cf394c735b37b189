// Evaluating kernel expression texts («juxobj.objname», «LOCAL.count + 1»)
// for template placeholders and the other places that hold one. Texts are
// parsed once per thread, through the thread's expression cache.
//
// Each evaluation passes the kernel a local and a global scope (one-element
// lists of `local` and `global`, as a rule dictionaries), the flags 0, the
// this-object and a second object. The output receives the blank value for
// an empty or failed result (the failure is the answer), the value itself
// for a result of one value that is not of a list type, else the result
// list.
//
// The texts come from the application model; text from a request is never
// evaluated here unless IsSafeExpression (language/expressions/safeexpression.h) let it
// through.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

class CachedExpression;

// The this-object of a dictionary of variables: its entry "mosk_object",
// else "sys_object", else "root"; blank when none holds an object.
JuxLib::CJuxObject GetContextObject(const JuxLib::CJuxValue& dictionary);

// Evaluates a cache entry and counts the use. An entry whose text does not
// parse answers its parse status. `out` may be null; a failure whose error
// object is the expression-evaluation error goes to the kernel event log.
[[nodiscard]] HRESULT EvaluateCachedExpression(CachedExpression& entry,
                                               const JuxLib::CJuxTransaction& transaction,
                                               const JuxLib::CJuxValue& local,
                                               const JuxLib::CJuxValue& global,
                                               const JuxLib::CJuxValue& this_object,
                                               const JuxLib::CJuxValue& second_object,
                                               JuxLib::CJuxValue* out);

// Evaluates `text`; a null or empty text answers 0 and leaves `out`
// untouched. A blank `thisObject` is first replaced by
// GetContextObject(global).
[[nodiscard]] HRESULT EvaluateExpressionText(const JuxLib::CJuxTransaction& transaction,
                                             const JuxLib::CJuxValue& local,
                                             const JuxLib::CJuxValue& global,
                                             JuxLib::CJuxValue& this_object,
                                             const JuxLib::CJuxValue& second_object,
                                             const char* text, JuxLib::CJuxValue& out);

// The same without the this-object fallback.
[[nodiscard]] HRESULT EvaluateExpressionTextDirect(const JuxLib::CJuxTransaction& transaction,
                                                   const JuxLib::CJuxValue& local,
                                                   const JuxLib::CJuxValue& global,
                                                   const JuxLib::CJuxValue& this_object,
                                                   const JuxLib::CJuxValue& second_object,
                                                   const char* text, JuxLib::CJuxValue& out);

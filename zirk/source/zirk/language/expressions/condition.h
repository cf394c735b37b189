// Conditions of steps (IF, WHILE, commit steps) and pages: a text in the
// step language («a > 0 && b»), or a kernel expression when the text begins
// "BOOLEAN(" or the condition comes as expression lines. A condition that
// fails is false; the failure is the answer.
//
// Kernel conditions run with the local scope [local], the global scope
// [dictionary] and, unless given, the this-object GetContextObject of the
// dictionary; failures of the evaluation itself go to the kernel event log.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

class JseParser;

// The condition of a step or page. With `lines` (a value list of strings;
// other elements count as empty) their texts joined by line feeds are the
// kernel expression and `text` is ignored. Otherwise a text beginning
// "BOOLEAN(" (case-sensitive) is a kernel expression and any other non-empty
// text step language, whose last value («0, 1») decides; empty and null
// values are false without a report. Kernel expressions run with the
// parser's transaction, its root as the local scope, its parameters as the
// dictionary and `object` as the second object. `out` is set to false first.
[[nodiscard]] HRESULT EvaluateConditionText(JseParser& parser, const JuxLib::CJuxValue& object,
                                            const char* text, const JuxLib::CJuxValue& lines,
                                            bool& out);

// `text` as a kernel condition through the thread's expression cache; a null
// or empty text answers 0 and leaves `out` alone.
[[nodiscard]] HRESULT EvaluateConditionTextCached(const JuxLib::CJuxTransaction& transaction,
                                                  const JuxLib::CJuxValue& local,
                                                  const JuxLib::CJuxValue& dictionary,
                                                  const JuxLib::CJuxValue& second_object,
                                                  const char* text, bool& out);

// A parsed kernel condition; an expression that did not parse answers its
// parse status and sets `out` to false.
[[nodiscard]] HRESULT EvaluateConditionExpression(
    const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxValue& local,
    const JuxLib::CJuxValue& global, const JuxLib::CJuxValue& this_object,
    const JuxLib::CJuxValue& second_object, const JuxLib::CJuxExpression& expression, bool& out);

// EvaluateConditionExpression with the this-object of `dictionary`.
[[nodiscard]] HRESULT EvaluateConditionWithScope(const JuxLib::CJuxTransaction& transaction,
                                                 const JuxLib::CJuxValue& local,
                                                 const JuxLib::CJuxValue& dictionary,
                                                 const JuxLib::CJuxValue& second_object,
                                                 const JuxLib::CJuxExpression& expression,
                                                 bool& out);

// What the grammars of search conditions share: a literal of a field's kind
// and the «IS NULL» / «IS NOT NULL» test, each read at the lexer's current
// token, and the test for a whole day.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "query/querylexer.h"
#include "query/queryoperator.h"

#include <string_view>

// The formatter a grammar reports its messages with (queryerror.h).
using QueryErrorReporter = HRESULT (*)(const QueryLexer& lexer, std::string_view message);

// A literal of the kind `symbol` (QS_STRING a string, QS_INTEGER an integer,
// QS_FLOAT an integer or float read as a float, QS_DATETIME a date-time)
// into `value`, and the next token read. False, with nothing stored or
// read, for a token of another kind.
bool ReadQueryLiteral(QueryLexer& lexer, std::int32_t symbol, JuxLib::CJuxValue& value);

// The operator of a comparison token "<=", ">=", "=" or "<>" with "$" on
// the left side (`dollar_first`) or the right: «$ <= v» and «v >= $» are
// To, «$ >= v» and «v <= $» From. False for any other token.
bool ReadComparison(QuerySymbol token, bool dollar_first, QueryOperator& op);

// Whether `first` and `second` are 00:00:00 and 23:59:59 of one day.
bool IsWholeDay(const JuxLib::CJuxValue& first, const JuxLib::CJuxValue& second);

// With IS current: «IS NOT NULL» gives kQueryAnyValue, «IS NULL»
// kQueryNoValue, and the token after NULL is read; anything else is
// reported ("NULL expected", "NOT or NULL expected").
[[nodiscard]] HRESULT ReadNullTest(QueryLexer& lexer, QueryErrorReporter report, QueryOperator& op);

// The messages of the search-condition grammars: the grammar says what it
// expected, the formatter adds where (the line and the current token) and
// reports it as the controls' error (ReportControlError).
//
//   ReportQueryError(lexer, "range mismatch")
//     "range mismatch at line 1 at Number: 5, symbol Number: 5"
//   ReportTextQueryError(lexer, "LIKE expected")
//     "LIKE expected at symbol Identifier: "x" [line 1 at Identifier: "x"]"
#pragma once

#include "com/hresult.h"
#include "query/querylexer.h"

#include <string_view>

// The number, date-time and currency grammars' form. Answers the reported
// error's HRESULT.
[[nodiscard]] HRESULT ReportQueryError(const QueryLexer& lexer, std::string_view message);
// The text grammar's form.
[[nodiscard]] HRESULT ReportTextQueryError(const QueryLexer& lexer, std::string_view message);

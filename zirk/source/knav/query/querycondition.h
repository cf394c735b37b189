// The condition of a number, date-time, time-span or time-stamp search field,
// read back from its text: an operator and up to two values.
//
//   «$ = 5»                                     Equal 5
//   «( $ >= 1 AND $ <= 9 )», «$ <= 9 AND $ >= 1»  Between 1 and 9
//   «5 <= $»                                    From 5
//   «$ > 2023-05-01 10:00:00»                   From 10:00:01 (date-times only)
//   «$ >= D 00:00:00 AND $ <= D 23:59:59»       Equal D, the whole day
//   «$ < D 00:00:00 OR $ > D 23:59:59»          NotEqual D, the whole day
//   «$ IS NULL», «$ IS NOT NULL»                NoValue, AnyValue
//   «»                                          Equal, no value
//
// Those are the forms the number builders write. Two terms must be a lower
// and an upper bound joined by AND, or the whole day left out by OR; any
// other pair is a "range mismatch".
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "query/querylexer.h"
#include "query/queryoperator.h"
#include "wytgui/ansistr.h"

#include <cstdint>

struct QueryCondition {
  // Set by the caller: the token kind of the field's literals, QS_STRING,
  // QS_INTEGER, QS_FLOAT (integer or float literals) or QS_DATETIME ("<"
  // and ">" only here).
  std::int32_t kind = QS_INTEGER;
  QueryOperator op = kQueryEqual;  // 1 to 7
  // The value of a one-sided condition or the lower bound of a range.
  JuxLib::CJuxValue value1;
  // The upper bound of a range; unset otherwise.
  JuxLib::CJuxValue value2;
  // Set by a reader called for the operator list, never by the parser: the
  // condition is written for the chosen operator although a bound is still
  // missing, so that the next post reads the operator back.
  bool operator_posted = false;
};

// Fills `cond` (its kind set) from `text`; S_OK. A text the grammar does not
// take is reported with what was expected, the line and the token
// (queryerror.h), and answers that report's failure; `cond` then holds what
// was read up to there.
[[nodiscard]] HRESULT ParseNumberCondition(QueryCondition& cond, const WytGuiBase::AnsiStr& text);

// The condition of a currency search field, read back from its text: the
// currency symbol compared with and an operator on the amount, over the
// two attributes of a currency value.
//
//   «$.JUXSYSTEM@1.1:currsymbol = 3 AND $.JUXSYSTEM@1.1:currvalue >= '10'
//    AND $.JUXSYSTEM@1.1:currvalue <= '20'»    symbol 3, Between 10 and 20
//   «$.currvalue <> '5'»                        NotEqual 5
//   «$.currvalue IS NULL»                       NoValue
//   «$.currvalue >= »                           From, no amount
//
// Symbols are integers, amounts strings; terms are joined by AND only.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "query/queryoperator.h"
#include "wytgui/ansistr.h"

struct QueryCurrencyCondition {
  JuxLib::CJuxEnum symbol;         // blank when no term names it
  QueryOperator op = kQueryEqual;  // 1 to 7, on the amount
  // The amount of a one-sided condition or the lower bound of a range.
  JuxLib::CJuxNumber amount1;
  // The upper bound of a range.
  JuxLib::CJuxNumber amount2;
};

// Fills `cond` from `text`; S_OK. A text the grammar does not take is
// reported as ParseNumberCondition reports it.
[[nodiscard]] HRESULT ParseCurrencyCondition(QueryCurrencyCondition& cond,
                                             const WytGuiBase::AnsiStr& text);

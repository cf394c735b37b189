// The condition text of a currency search field over the two parts of a
// currency value, from the currency, operator and amounts its reader took
// from the post (c a currency code, Q(t) t quoted):
//
//   c, Equal 100         $.JUXSYSTEM@1.1:currsymbol = c AND $.JUXSYSTEM@1.1:currvalue = Q(100)
//   Between 10 and 20    $.JUXSYSTEM@1.1:currvalue >= Q(10) AND $.JUXSYSTEM@1.1:currvalue <= Q(20)
//   c, NotEqual 5        $.JUXSYSTEM@1.1:currvalue <> Q(5)      (no currency with <>, IS NULL)
//   c, no amount         $.JUXSYSTEM@1.1:currsymbol = c
//
// The currency grammar (querycurrencycondition.h) reads every such text back.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "query/querycurrencycondition.h"
#include "wytgui/ansistr.h"

#include <string>

// Writes the condition of `cond` into `out`, empty when there is neither a
// currency nor an amount comparison; Between with one amount becomes From
// or To. Always S_OK.
HRESULT BuildCurrencyCondition(QueryCurrencyCondition& cond, WytGuiBase::AnsiStr& out);

// The currency code, unquoted.
void AppendCurrencySymbol(const QueryCurrencyCondition& cond, std::string& text,
                          const JuxLib::CJuxValue& symbol);
// The amount's decimal text, quoted.
void AppendCurrencyAmount(const QueryCurrencyCondition& cond, std::string& text,
                          const JuxLib::CJuxNumber& amount);

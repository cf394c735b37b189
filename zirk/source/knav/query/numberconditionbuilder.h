// The condition text of an integer, float, time span or time-of-day search
// field, from the operator and bounds its reader took from the post:
//
//   Equal 7            $ = 7
//   Between 5 and 10   $ >= 5 AND $ <= 10
//   Between 5, none    $ >= 5        (the operator list posted: $ >= 5 AND $ <= 0)
//   AnyValue           $ IS NOT NULL
//
// The number grammar (querycondition.h) reads every such text back.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "query/querycondition.h"
#include "wytgui/ansistr.h"

#include <string>

// Writes the condition of `cond` into `out`, empty when there is none: a
// bound missing (unless `operator_posted`), operator 0 or above 7. Between
// with one bound becomes From or To unless `operator_posted`. Always S_OK.
HRESULT BuildNumberCondition(QueryCondition& cond, WytGuiBase::AnsiStr& out);

// The literal of `value` as the kernel writes it, unquoted; a missing one
// is "0" for integers, "0.0" for floats.
void AppendNumberLiteral(const QueryCondition& cond, std::string& text,
                         const JuxLib::CJuxValue& value);

// A condition of the view's preparation (a page's display expression, a
// branch's condition) evaluated in the control scope of the object that
// owns it.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

struct ViewProcessContext;

// Evaluates `expression` in the control scope of `owner`, with the
// context's current variables unless it has none or is answering a client
// event ("sys_writemode" set), else its fallback variables, else none;
// `out` tells whether the answer reads true. S_FALSE, `out` untouched,
// when no scope can be made; else the status of the answer.
// (lists/preparation/scopecondition.cpp)
[[nodiscard]] HRESULT EvaluateScopeCondition(ViewProcessContext& context,
                                             const JuxLib::CJuxExpression& expression,
                                             const JuxLib::CJuxValue& owner, bool& out);

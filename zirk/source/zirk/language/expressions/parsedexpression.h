// Whether a kernel expression of a definition counts: it was parsed and its
// parse status is not negative. An expression never set stays unparsed.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

inline bool IsParsed(const JuxLib::CJuxExpression& expression) {
  return expression.GetImp() != nullptr && SUCCEEDED(expression.GetStatus());
}

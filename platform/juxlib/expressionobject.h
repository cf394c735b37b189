// A parsed kernel expression as a COM object: the form in which the kernel
// hands an expression to a system library inside an interface value (a job
// for the engine's background pool, for one). The object holds the parsed
// expression; evaluating it is Evaluate of expression.h.
//
//   ComPtr<IJuxExpression> job = CreateExpressionObject(CJuxRuntime::Parse(text, 2));
//   CJuxExpression expression = ExpressionFromInterface(job.Get());
#pragma once

#include "com/comptr.h"
#include "com/unknown.h"
#include "h/juxvalue.h"

namespace JuxLib {

struct IJuxExpression : IUnknown {
  static constexpr IID kIid = MakeGuid("ADAD1009-E148-11CE-98D8-00C095F800F4");
  // The expression with the status of its parse, sharing the parsed form.
  virtual CJuxExpression GetExpression() = 0;

 protected:
  ~IJuxExpression() = default;
};

// An object offering IJuxExpression for `expression`; null when out of
// memory.
ComPtr<IJuxExpression> CreateExpressionObject(CJuxExpression expression);

// The expression that `object` offers through IJuxExpression;
// {E_NOINTERFACE, null} when it offers none, {E_POINTER, null} for null.
CJuxExpression ExpressionFromInterface(IUnknown* object);

}  // namespace JuxLib

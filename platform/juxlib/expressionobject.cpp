/*
 * Wraps a parsed expression in a COM object and gets it back through QueryInterface, so that one
 * parsed form can be shared by several handles.
 */
#include "juxlib/expressionobject.h"

#include "com/comobject.h"

#include <utility>

namespace JuxLib {

namespace {

CJuxExpression Share(const CJuxExpression& expression) {
  // The count goes up before a second handle is built on the same parsed form, so the object and
  // its caller can let go in either order.
  JuxExpressionEx::Link(expression.GetImp());
  return CJuxExpression(expression.GetStatus(), expression.GetImp());
}

class ExpressionObject : public ComObjectRoot, public IJuxExpression {
 public:
  using Interfaces = ComInterfaces<IJuxExpression>;

  explicit ExpressionObject(CJuxExpression expression) : expression_(std::move(expression)) {}

  CJuxExpression GetExpression() override { return Share(expression_); }

 private:
  const CJuxExpression expression_;
};

}  // namespace

ComPtr<IJuxExpression> CreateExpressionObject(CJuxExpression expression) {
  ComPtr<ComObject<ExpressionObject>> object =
      ComObject<ExpressionObject>::Create(std::move(expression));
  return ComPtr<IJuxExpression>(object.Get());
}

CJuxExpression ExpressionFromInterface(IUnknown* object) {
  if (object == nullptr) return CJuxExpression(E_POINTER, nullptr);
  ComPtr<IJuxExpression> offered;
  if (FAILED(object->QueryInterface(IJuxExpression::kIid, offered.PutVoid()))) {
    return CJuxExpression(E_NOINTERFACE, nullptr);
  }
  // The handle holds its own reference, so it outlives the interface pointer released here.
  return offered->GetExpression();
}

}  // namespace JuxLib

#include "juxlib/expressionobject.h"

#include "juxlib/expression.h"
#include "juxlib/transaction.h"

#include <gtest/gtest.h>

namespace JuxLib {
namespace {

// The object hands out the parsed expression it holds, which evaluates as
// the parse's handle does; other objects offer none.
TEST(ExpressionObjectTest, HandsOutItsExpression) {
  ComPtr<IJuxExpression> object =
      CreateExpressionObject(CJuxRuntime::Parse("6 * 7", kParseCompile));
  ASSERT_TRUE(object);
  const CJuxExpression expression = ExpressionFromInterface(object.Get());
  ASSERT_EQ(expression.GetStatus(), S_OK);
  const CJuxValue result = Evaluate(expression, CJuxTransaction(), CJuxValue(), CJuxValue(), 0,
                                    CJuxValue(), CJuxValue());
  EXPECT_EQ(result.Scalar().ToInteger(), 42);

  ComPtr<IJuxExpression> failed = CreateExpressionObject(CJuxRuntime::Parse("(1 +", kParseCompile));
  EXPECT_TRUE(FAILED(ExpressionFromInterface(failed.Get()).GetStatus()));

  EXPECT_EQ(ExpressionFromInterface(nullptr).GetStatus(), E_POINTER);
  CJuxInterface dispatch;
  ASSERT_EQ(dispatch.Assign(CJuxRuntime::CreateDictionary()), S_OK);
  EXPECT_EQ(ExpressionFromInterface(dispatch.GetInterface()).GetStatus(), E_NOINTERFACE);
}

}  // namespace
}  // namespace JuxLib

/*
 * Checks how lists of text lines become kernel expressions, from parsing through evaluation to
 * shared handles. Each list goes through GetKernelExpression, and the handle's status tells
 * whether there is anything to evaluate.
 */
#include "juxlib/juxtoolsexpression.h"

#include "h/juxvaluearray.h"
#include "juxlib/expression.h"
#include "juxlib/transaction.h"

#include <gtest/gtest.h>

namespace JuxTools {
namespace {

using JuxLib::CJuxExpression;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

CJuxValue Lines(std::initializer_list<CJuxValue> lines) {
  CJuxValueArray list;
  for (const CJuxValue& line : lines) EXPECT_EQ(S_OK, list.Append(line));
  return list;
}

TEST(JuxToolsExpression, LinesJoinIntoOneExpression) {
  // "1 +" is incomplete by itself, so the result 3 shows that both lines were parsed as one text.
  const CJuxExpression expression =
      GetKernelExpression(Lines({CJuxString::FromCStr("1 +"), CJuxString::FromCStr("2")}), 2);
  ASSERT_EQ(expression.GetStatus(), S_OK);
  const CJuxValue result = expression.Evaluate(JuxLib::CJuxTransaction(), CJuxValue(), CJuxValue(),
                                               0, CJuxValue(), CJuxValue());
  EXPECT_EQ(result.ToInteger(), 3);
}

TEST(JuxToolsExpression, EmptyListStaysUnparsedAndBadTextKeepsItsFailure) {
  const CJuxExpression none = GetKernelExpression(CJuxValueArray(), 2);
  EXPECT_EQ(none.GetStatus(), E_POINTER);
  EXPECT_EQ(none.GetImp(), nullptr);
  // The open parenthesis makes the parse fail. Any negative HRESULT will do, so no exact code is
  // fixed here.
  EXPECT_LT(GetKernelExpression(Lines({CJuxString::FromCStr("(1 +")}), 2).GetStatus(), 0);
}

TEST(JuxToolsExpression, SharedHandleOutlivesTheFirst) {
  // Declared outside the block so that it is still there when `first` is destroyed at the closing
  // brace; the checks after the block then rest on this handle alone.
  CJuxExpression shared;
  {
    const CJuxExpression first = GetKernelExpression(Lines({CJuxString::FromCStr("TRUE")}), 2);
    shared = ShareExpression(first);
    EXPECT_EQ(shared.GetImp(), first.GetImp());
  }
  EXPECT_EQ(shared.GetStatus(), S_OK);
  EXPECT_TRUE(shared
                  .Evaluate(JuxLib::CJuxTransaction(), CJuxValue(), CJuxValue(), 0, CJuxValue(),
                            CJuxValue())
                  .ToBoolean());
}

}  // namespace
}  // namespace JuxTools

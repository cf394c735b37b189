#include "language/expressions/expressiontext.h"

#include "h/juxvaluearray.h"
#include "language/testing/steptextmodel.h"

#include <gtest/gtest.h>

namespace {

using namespace StepTextModel;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;

class ExpressionTextTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    const CJuxValue keywords = JuxLib::CJuxValueArray::FromValues(&one_, 1);
    ASSERT_EQ(Object(kApp).SetAttribute(transaction_, Object(kKeywords), keywords), S_OK);
    ASSERT_EQ(Object(kApp).SetAttribute(transaction_, Object(kTitle), keywords), S_OK);
  }

  CJuxValue Evaluate(const char* text, const CJuxValue& this_object) {
    CJuxValue out = CJuxString::FromCStr("untouched");
    result_ = EvaluateExpressionTextDirect(transaction_, CJuxValue(), variables_, this_object,
                                           CJuxValue(), text, out);
    return out;
  }

  const CJuxString one_ = CJuxString::FromCStr("one");
  HRESULT result_ = S_OK;
};

TEST_F(ExpressionTextTest, OneValueOfAListAttributeStaysAList) {
  const CJuxValue title = Evaluate("juxobj.JUXSYSTEM@1.1:title", Object(kApp));
  EXPECT_FALSE(title.IsArray());
  EXPECT_STREQ(CJuxString::GetChars(title), "one");
  const CJuxValue keywords = Evaluate("juxobj.JUXSYSTEM@1.1:keywords", Object(kApp));
  EXPECT_TRUE(keywords.IsArray());
  EXPECT_EQ(keywords.GetValueCount(), 1u);
}

TEST_F(ExpressionTextTest, EmptyAndFailedResultsAreBlankAndAnEmptyTextDoesNothing) {
  EXPECT_EQ(Evaluate("[]", CJuxValue()).GetResult(), OLE_E_BLANK);
  EXPECT_EQ(result_, S_OK);
  EXPECT_EQ(Evaluate("(1 +", CJuxValue()).GetResult(), OLE_E_BLANK);
  EXPECT_TRUE(FAILED(result_));
  EXPECT_STREQ(CJuxString::GetChars(Evaluate("", CJuxValue())), "untouched");
  EXPECT_EQ(result_, S_OK);
}

TEST_F(ExpressionTextTest, ABlankThisObjectComesFromTheGlobalDictionary) {
  variables_.SetEntryValue("root", Object(kPane));
  variables_.SetEntryValue("sys_object", Object(kApp));
  CJuxValue this_object;
  CJuxValue out;
  ASSERT_EQ(EvaluateExpressionText(transaction_, CJuxValue(), variables_, this_object, CJuxValue(),
                                   "juxobj.objname", out),
            S_OK);
  EXPECT_STREQ(CJuxString::GetChars(out), "app");
  EXPECT_EQ(JuxLib::CJuxObject::FromValue(this_object).GetID(), kApp);

  variables_.SetEntryValue("mosk_object", Object(kPage));
  EXPECT_EQ(GetContextObject(variables_).GetID(), kPage);
  EXPECT_EQ(GetContextObject(CJuxValue()).GetResult(), OLE_E_BLANK);
}

}  // namespace

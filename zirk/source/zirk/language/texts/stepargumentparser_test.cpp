#include "language/texts/stepargumentparser.h"

#include "language/testing/steptextmodel.h"
#include "language/texts/stepargumentlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace StepTextModel;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;

class StepArgumentParserTest : public Fixture {
 protected:
  bool Parse(const std::string& text, bool evaluate = true) {
    arguments_ = std::make_unique<StepArgumentList>();
    return ParseStepArguments(Begin(text.c_str()), *arguments_, evaluate);
  }
  std::string Name(std::uint32_t slot) const {
    return CJuxString::GetChars(arguments_->names[slot]);
  }
  const CJuxValue& Value(std::uint32_t slot) const { return arguments_->values[slot]; }

  std::unique_ptr<StepArgumentList> arguments_;
};

TEST_F(StepArgumentParserTest, EmptyParenthesesAreAnEmptyList) {
  ASSERT_TRUE(Parse("()"));
  EXPECT_EQ(arguments_->count, 0u);
  EXPECT_EQ(arguments_->present[0], 0);
}

TEST_F(StepArgumentParserTest, RecordsValuesAndTheNamesTheyBeginWith) {
  variables_.SetEntryValue("a", JuxLib::CJuxInteger::FromInt64(4));
  ASSERT_TRUE(Parse("(a, , 'x', a + 1, app)"));
  ASSERT_EQ(arguments_->count, 5u);
  const std::vector<std::string> names = {"a", "", "", "a", "app"};
  for (std::uint32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(Name(i), names[i]) << i;
    EXPECT_EQ(arguments_->present[i], 1) << i;
  }
  EXPECT_EQ(Value(0).ToInteger(), 4);
  EXPECT_EQ(Value(1).GetResult(), OLE_E_BLANK) << "an empty argument";
  EXPECT_STREQ(CJuxString::GetChars(Value(2)), "x");
  EXPECT_EQ(Value(3).ToInteger(), 5);
  EXPECT_EQ(JuxLib::CJuxObject::FromValue(Value(4)).GetID(), kApp);
  EXPECT_EQ(arguments_->present[5], 0);
}

TEST_F(StepArgumentParserTest, WithoutEvaluationOnlyNamesAreCollected) {
  ASSERT_TRUE(Parse("(a + 1, b.f(2))", false));
  ASSERT_EQ(arguments_->count, 2u);
  EXPECT_EQ(Name(0), "a");
  EXPECT_EQ(Name(1), "b");
  EXPECT_EQ(Value(0).GetResult(), OLE_E_BLANK);
  EXPECT_EQ(Value(1).GetResult(), OLE_E_BLANK);
}

TEST_F(StepArgumentParserTest, ThirtyTwoArgumentsFitAndAThirtyThirdOverflows) {
  std::string text = "(1";
  for (int i = 1; i < 32; ++i) text += ", 1";
  ASSERT_TRUE(Parse(text + ")"));
  EXPECT_EQ(arguments_->count, 32u);
  EXPECT_FALSE(Parse(text + ", 1)"));
  EXPECT_TRUE(FAILED(parser_->Result()));
  EXPECT_EQ(LastError(journal_), "parameter overflow") << "no parser report";
}

TEST_F(StepArgumentParserTest, WrongFormsFailWithTheirReport) {
  ExpectRefusals(
      {
          {"a, b", "parser error: \"(\" expected"},
          {"(a, b", "parser error: \")\" expected"},
          {"(a b)", "parser error: \")\" expected"},
          {"(a,)", "parser error: expression expected"},
          {"() x", "parser error: <EOF> expected"},
          {"(a) (b)", "parser error: <EOF> expected"},
      },
      [](JseParser& parser) {
        StepArgumentList arguments;
        return ParseStepArguments(parser, arguments, true);
      });
}

}  // namespace

/*
 * Checks which outer variables an item rule reads. Each candidate dictionary holds its own name
 * under "who", so the text that the parsed expression "who" yields tells which of them
 * EvaluateItemRule picked.
 */
#include "viewtree/evaluation/itemexpression.h"

#include "viewtree/testing/evaluationtest.h"

#include <gtest/gtest.h>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

class ItemExpressionTest : public EvaluationTest {
 protected:
  // A dictionary whose "who" names it.
  static CJuxValue Naming(const char* who) {
    CJuxDictionary dictionary = JuxLib::CJuxRuntime::CreateDictionary();
    EXPECT_EQ(dictionary.SetEntry("who", Text(who)), S_OK);
    return dictionary;
  }
};

TEST_F(ItemExpressionTest, ARuleReadsTheGivenVariablesElseTheVariablesElseTheScope) {
  // The current value and dictionary of the call are no outer variables.
  context_.current_value = Naming("current value");
  context_.current_dictionary = Naming("current dictionary");
  context_.scope = Naming("scope");
  const struct {
    bool variables_hold_entries;
    bool use_scope;
    bool given;
    const char* read;
  } cases[] = {
      {true, false, false, "variables"}, {true, true, false, "scope"},
      {false, false, false, "scope"},    {true, false, true, "given"},
      {false, true, true, "given"},
  };
  item_.expressions[Item::kVisible] = Parse("who");
  for (const auto& c : cases) {
    // An empty dictionary, not a blank value, stands for variables without entries. The third case
    // therefore reads "scope" although `use_scope` is false.
    context_.variables =
        c.variables_hold_entries ? Naming("variables") : JuxLib::CJuxRuntime::CreateDictionary();
    // A blank value counts as not given. The last case sets `use_scope` and has no variable
    // entries, yet reads "given", because a given value is looked at first.
    const CJuxValue given = c.given ? Naming("given") : CJuxValue();
    AttributePathGuard guard;
    guard.transaction = context_.transaction;
    CJuxValue value;
    EXPECT_TRUE(EvaluateItemRule(guard, context_, item_, item_.expressions[Item::kVisible], &value,
                                 c.use_scope, CJuxValue(), {}, false, given))
        << c.read;
    EXPECT_EQ(TextOf(value.Scalar()), c.read)
        << "variables " << c.variables_hold_entries << ", use scope " << c.use_scope;
  }
}

}  // namespace

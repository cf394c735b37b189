/*
 * Checks what ItemValueResult makes of an item's value-setting expression: a known value for the
 * object passed in or for the context's own, or none, with the guard set whenever an expression
 * was there.
 */
#include "generation/explanationusecases/itemvalueresult.h"

#include "viewtree/testing/evaluationtest.h"

#include <gtest/gtest.h>

namespace {

class ItemValueResultTest : public EvaluationTest {};

TEST_F(ItemValueResultTest, TheSingleValueSettingGivesTheValueForTheObject) {
  item_.expressions[Item::kValueSetting] = Parse("juxobj.pages * 10");
  {
    ItemValueResult result(context_, item_, Object(kFive));
    EXPECT_TRUE(result.known);
    EXPECT_EQ(result.value.Scalar().ToInteger(), 50);
    EXPECT_TRUE(result.guard.set) << "the attribute path is published while the record lives";
  }
  // A blank object falls back to the context's own, whose 3 pages give 30 where kFive's 5 gave 50.
  ItemValueResult result(context_, item_, JuxLib::CJuxValue());
  EXPECT_TRUE(result.known);
  EXPECT_EQ(result.value.Scalar().ToInteger(), 30) << "the context's object, the letter";
}

TEST_F(ItemValueResultTest, WithoutAValueTheAttributeIsLoadedAsUsual) {
  const struct {
    const char* expression;
    bool parsed;
  } cases[] = {{nullptr, false}, {"1 / 0", true}, {"juxobj.note", true}};
  for (const auto& c : cases) {
    // The row without an expression must stay first: item_ keeps an assigned expression, so a
    // later null row would test the one before it.
    if (c.expression != nullptr) item_.expressions[Item::kValueSetting] = Parse(c.expression);
    ItemValueResult result(context_, item_, Object(kOne));
    EXPECT_FALSE(result.known) << (c.expression != nullptr ? c.expression : "none");
    EXPECT_EQ(result.guard.set, c.parsed);
  }
}

}  // namespace

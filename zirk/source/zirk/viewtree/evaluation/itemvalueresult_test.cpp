/*
 * Checks the record that computes an item's value from its value setting, first on its own and
 * then through the item's attribute loading. The tests tell apart a setting that is absent, one
 * that runs without giving a value, and one whose value is taken.
 */
#include "viewtree/evaluation/itemvalueresult.h"

#include "viewtree/testing/evaluationtest.h"

#include <gtest/gtest.h>

namespace {

class ItemValueResultTest : public EvaluationTest {};

TEST_F(ItemValueResultTest, TheSingleValueSettingGivesTheValueForTheObject) {
  item_.expressions[Item::kValueSetting] = Parse("juxobj.pages * 10");
  {
    // The inner block ends the first record before the second one evaluates. The five-page
    // document gives 5 * 10 = 50, and the blank object below falls back to the letter with 3 * 10
    // = 30.
    ItemValueResult result(context_, item_, Object(kFive));
    EXPECT_TRUE(result.known);
    EXPECT_EQ(result.value.Scalar().ToInteger(), 50);
    EXPECT_TRUE(result.guard.set) << "the attribute path is published while the record lives";
  }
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
    // The case without an expression has to come first, since the slot is not emptied between
    // cases.
    if (c.expression != nullptr) item_.expressions[Item::kValueSetting] = Parse(c.expression);
    ItemValueResult result(context_, item_, Object(kOne));
    EXPECT_FALSE(result.known) << (c.expression != nullptr ? c.expression : "none");
    // The guard tells whether the expression ran, not whether it gave a value: "1 / 0" and the
    // empty note leave `known` false but the guard set.
    EXPECT_EQ(result.guard.set, c.parsed);
  }
}

TEST_F(ItemValueResultTest, AnItemLoadsItsPathElseWhatItsValueSettingGivesForTheObject) {
  ASSERT_EQ(item_.attribute_path.Append(Object(Documents::kTitle), true, 0), S_OK);
  // The setting reads the call's scope, as a view step's item reads the
  // variables of its application.
  JuxLib::CJuxDictionary scope = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(scope.SetEntry("count", JuxLib::CJuxInteger::FromInt64(3)), S_OK);
  context_.scope = scope;
  const struct {
    const char* setting;
    bool computed;
    const char* loaded;
  } cases[] = {
      {nullptr, false, "y"},
      {"STRING(count) + juxobj.title", false, "y"},  // the path finds the value
      {"STRING(count) + juxobj.title", true, "3y"},  // a computed item takes its setting
  };
  for (const auto& c : cases) {
    item_.expressions[Item::kValueSetting] =
        c.setting != nullptr ? Parse(c.setting) : JuxLib::CJuxExpression();
    // The second and third cases share one setting and differ only in this flag. With it, the
    // scope's count 3 and the title "y" give "3y"; without it, the stored title is loaded.
    item_.computed_value[0] = c.computed;
    JuxLib::CJuxValue loaded;
    EXPECT_EQ(
        item_.LoadAttributeForObject(context_, Object(kFive), &loaded, JuxLib::CJuxValue(), 0),
        S_OK);
    EXPECT_EQ(TextOf(loaded.Scalar()), c.loaded) << (c.setting != nullptr ? c.setting : "none");
  }
}

}  // namespace

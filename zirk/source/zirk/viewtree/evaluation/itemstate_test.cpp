/*
 * Runs the visible, changeable and value-setting evaluations on one item and checks the state
 * records they fill. Customisation lines reach the evaluation through a transaction variable,
 * rules through the item's expression slots, and a row value as an argument. A state record also
 * carries the guard of the published attribute path, so one test reads the path variable before
 * and after the guard is cleared.
 */
#include "viewtree/item/itemstate.h"

#include "juxlib/metamodel.h"
#include "viewtree/testing/evaluationtest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::ObjectId;

// One customisation line: a field path (languages, whose codes make
// "en_de"), an attribute and the visible value.
struct Line {
  std::vector<ObjectId> path;
  // 0 when the line has no attribute; Customize then leaves that attribute of the aggregate unset.
  ObjectId attribute;
  bool visible;
};

class ItemStateTest : public EvaluationTest {
 protected:
  // An aggregate type made for these tests alone; SetUp commits it with the three attributes that
  // Customize fills.
  static constexpr ObjectId kLineType = JuxLib::MakeId(500, 710);
  static constexpr ObjectId kEnglish = Documents::kEnglish;
  static constexpr ObjectId kGerman = Documents::kGerman;

  void SetUp() override {
    EvaluationTest::SetUp();
    JuxLib::ModelBuilder b;
    b.AggregateType(kLineType, "CustomizationLine",
                    {JuxId_custfieldpath, JuxId_custattribute, JuxId_custvisible});
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // Builds one aggregate per line, in the given order, and stores them in a record under the
  // transaction variable. The order matters, since the first matching line of a kind wins.
  void Customize(const std::vector<Line>& lines) {
    std::vector<CJuxValue> aggregates;
    for (const Line& line : lines) {
      CJuxAggregate aggregate = CJuxAggregate::Create(Object(kLineType));
      aggregate.SetAttribute(*JuxRef_custfieldpath(), JuxLib::ModelBuilder::ObjectList(line.path));
      if (line.attribute != 0) {
        aggregate.SetAttributeValue(*JuxRef_custattribute(), Object(line.attribute));
      }
      aggregate.SetAttributeValue(*JuxRef_custvisible(),
                                  JuxLib::CJuxBoolean::FromBool(line.visible));
      aggregates.push_back(aggregate);
    }
    CJuxAggregate record = CJuxAggregate::Create(*JuxRef_Customization());
    ASSERT_EQ(
        record.SetAttribute(*JuxRef_custvisiblelines(),
                            JuxLib::CJuxValueArray::FromAggregates(
                                aggregates.data(), static_cast<std::uint32_t>(aggregates.size()))),
        S_OK);
    // Every case writes the same variable, so the lines of the case before no longer count. The
    // last case relies on this: with no lines it expects no result.
    ASSERT_EQ(context_.transaction.SetVariable(*JuxRef_TxVarEngine(), 13, *JuxRef_Customization(),
                                               JuxLib::CJuxValueArray::FromAggregate(record)),
              S_OK);
  }

  // The variable in which the attribute path is published; it has no values once the path is
  // cleared.
  CJuxValue PathVariable() const {
    return context_.transaction.GetVariable(*JuxRef_TxVarKernel(), 15, *JuxRef_ObjectList());
  }
};

TEST_F(ItemStateTest, APathLineBeatsAnAttributeLineAndTheFirstOfEachWins) {
  constexpr ObjectId kTitle = Documents::kTitle;
  constexpr ObjectId kPages = Documents::kPages;
  struct Case {
    const char* what;
    std::vector<Line> lines;
    bool has_result;
    bool visible;
  } cases[] = {
      {"path after attribute", {{{}, kTitle, true}, {{kEnglish, kGerman}, 0, false}}, true, false},
      {"first path", {{{kEnglish, kGerman}, 0, true}, {{kEnglish, kGerman}, 0, false}}, true, true},
      {"first attribute", {{{}, kTitle, false}, {{}, kTitle, true}}, true, false},
      {"other path and attribute", {{{kGerman}, 0, false}, {{}, kPages, false}}, false, true},
      {"no line", {}, false, true},
  };
  for (const Case& c : cases) {
    // The item answers to the path English, German and to the attribute title. In the first case
    // the title line says true and stands first, yet the path line after it says false and wins.
    // The fourth case has only the path German and the attribute pages, and neither matches.
    Customize(c.lines);
    BooleanItemState state;
    EXPECT_EQ(EvaluateItemVisible(state, context_, item_, false, false, CJuxValue(), CJuxValue()),
              S_OK);
    EXPECT_EQ(state.has_result, c.has_result) << c.what;
    // The item has no visible rule in this test, so a result can come only from a customisation
    // line and the two flags agree.
    EXPECT_EQ(state.customised, c.has_result) << c.what;
    // Either part can hide the item. Without a matching line both stay true, so an item with no
    // result is visible.
    EXPECT_EQ(state.customised_result && state.expression_result, c.visible) << c.what;
  }
}

TEST_F(ItemStateTest, TheVisibleRulePublishesTheAttributePathUntilTheStateEnds) {
  item_.expressions[Item::kVisible] = Parse("BOOLEAN(juxobj.pages > 2)");
  ASSERT_EQ(item_.attribute_path.Append(Object(Documents::kTitle), true, 0), S_OK);
  BooleanItemState state;
  EvaluateItemVisible(state, context_, item_, false, false, CJuxValue(), CJuxValue());
  EXPECT_TRUE(state.has_result);
  EXPECT_FALSE(state.customised);
  EXPECT_TRUE(state.expression_result) << "the letter has 3 pages";
  EXPECT_TRUE(PathVariable() == Objects({Documents::kTitle}));
  // The state is still alive here, so it is this call and not the end of the record that empties
  // the variable.
  ClearAttributePathVariables(state.guard);
  EXPECT_EQ(PathVariable().GetValueCount(), 0u);
}

TEST_F(ItemStateTest, ChangeableHoldsForEverySelectedObjectUpToTheFirstThatRefuses) {
  // The rule needs both more than two pages and write mode, so a case can fail by either half.
  item_.expressions[Item::kChangeable] = Parse("BOOLEAN(juxobj.pages > 2 && isedit)");
  struct Case {
    std::uint32_t definition_flags;
    std::vector<ObjectId> selected;
    bool write_mode;
    bool changeable;
  } cases[] = {
      // The nine-page document would make it changeable again: it is not
      // evaluated after the one-page document refused.
      {0x2, {kFive, kOne, kNine}, true, false},
      {0x2, {kFive, kNine}, true, true},
      {0x2, {kFive, kNine}, false, false},
      {0x0, {kOne}, true, true},  // the context's letter decides
  };
  for (const Case& c : cases) {
    // The last case selects only the one-page document but has flags 0. It is still changeable,
    // because the selection is not read and the letter has 3 pages.
    item_.definition_flags = c.definition_flags;
    // The dictionary made from the value shares its entries with `context_.variables`, so the
    // selection is seen by the evaluation and each case replaces the one before.
    JuxLib::CJuxDictionary::FromValue(context_.variables)
        .SetEntry("sys_selobjects", JuxLib::ModelBuilder::ObjectList(c.selected));
    BooleanItemState state;
    // `write_mode` reaches the rule as "isedit": the second and third cases select the same
    // documents, and only the mode turns the answer to false.
    EvaluateItemChangeable(state, context_, item_, false, c.write_mode, CJuxValue());
    EXPECT_TRUE(state.has_result);
    EXPECT_EQ(state.expression_result, c.changeable) << c.selected.size();
  }
}

TEST_F(ItemStateTest, ValueSettingsReadTextsListsAndRowValues) {
  struct Case {
    const char* expression;
    bool found;
    const char* value;
  } cases[] = {
      {"'plain'", true, "plain"},
      {"['ab', 'cd']", true, "abcd"},
      {"7", true, ""},  // found, but no text
      {"[]", false, ""},
      {"1 / 0", false, ""},
  };
  for (const Case& c : cases) {
    item_.expressions[Item::kValueSetting] = Parse(c.expression);
    ValueItemState setting;
    // The call answers S_OK even for "1 / 0": an expression that cannot be evaluated counts as
    // nothing found, just like the empty list.
    EXPECT_EQ(EvaluateItemValueSetting(setting, context_, item_, CJuxValue(), false), S_OK);
    EXPECT_EQ(setting.found, c.found) << c.expression;
    // The texts of a list are joined without a separator, so 'ab' and 'cd' give "abcd".
    EXPECT_EQ(TextOf(setting.value), c.value) << c.expression;
  }
}

TEST_F(ItemStateTest, ARowSettingSeesTheRowValueOnlyWhileItIsEvaluated) {
  item_.expressions[Item::kValueSetting] = Parse("'item'");
  // Both slots are filled, so the results show which one was taken: the row slot when a row value
  // is passed, the plain slot when it is blank.
  item_.expressions[Item::kValueSettingForRow] = Parse("STRING(juxrowvalue) + '!'");
  ValueItemState row;
  EvaluateItemValueSetting(row, context_, item_, Text("row"), false);
  EXPECT_EQ(TextOf(row.value), "row!");
  // The row value must be gone after the call, or a later expression over the same variables would
  // read the value of an old row.
  EXPECT_FALSE(JuxLib::CJuxDictionary::FromValue(context_.variables).TestEntry("juxrowvalue"));
  ValueItemState plain;
  EvaluateItemValueSetting(plain, context_, item_, CJuxValue(), false);
  EXPECT_EQ(TextOf(plain.value), "item");
}

}  // namespace

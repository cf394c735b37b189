/*
 * Checks which setting is read for an item and which text it leads to, first from the item's rule
 * and then from a customisation that competes with it. The fixture adds the aggregate type that
 * customisation lines are made of, and Customize stores such a line in a transaction variable
 * where the lookup finds it. Read turns a missing text into "(none)" so that cases can compare
 * plain strings.
 */
#include "viewtree/setup/enumerationsetting.h"

#include "h/juxrefs.h"
#include "viewtree/testing/evaluationtest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;

class EnumerationSettingTest : public EvaluationTest {
 protected:
  static constexpr JuxLib::ObjectId kLineType = JuxLib::MakeId(500, 740);

  void SetUp() override {
    EvaluationTest::SetUp();
    JuxLib::ModelBuilder b;
    b.AggregateType(kLineType, "EnumerationLine", {JuxId_custattribute, JuxId_custenum});
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // The user's customisation sets the item's attribute to `setting`.
  void Customize(std::int64_t setting) {
    CJuxAggregate line = CJuxAggregate::Create(Object(kLineType));
    // The line names the item's own definition, which ties the customisation to this item.
    ASSERT_EQ(line.SetAttributeValue(*JuxRef_custattribute(), item_.definition), S_OK);
    ASSERT_EQ(line.SetAttributeValue(*JuxRef_custenum(), JuxLib::CJuxEnum::FromInt64(setting)),
              S_OK);
    CJuxAggregate record = CJuxAggregate::Create(*JuxRef_Customization());
    ASSERT_EQ(
        record.SetAttribute(*JuxRef_custenumlines(), JuxLib::CJuxValueArray::FromAggregate(line)),
        S_OK);
    // The record is complete before it is stored, since the lookup goes through the context's
    // transaction.
    ASSERT_EQ(context_.transaction.SetVariable(*JuxRef_TxVarEngine(), 13, *JuxRef_Customization(),
                                               JuxLib::CJuxValueArray::FromAggregate(record)),
              S_OK);
  }

  std::string Read(const CJuxValue& value) {
    EnumerationSetting record;
    ReadItemEnumerationSetting(record, context_, item_, value);
    EXPECT_FALSE(JuxLib::HasValue(record.configured_text)) << "no theme configures a text";
    return JuxLib::HasValue(record.enumeration_text) ? TextOf(record.enumeration_text) : "(none)";
  }
};

TEST_F(EnumerationSettingTest, TheRuleReadAsAnEnumerationGivesTheSettingsText) {
  // The integer 1 is accepted as an enumeration, but the text "High" is not. The value 7 gives a
  // setting for which no text is found, so it ends in "(none)" like the case without a rule.
  const struct {
    const char* rule;  // null: none
    CJuxValue value;
    const char* text;
  } cases[] = {
      {"value", JuxLib::CJuxEnum::FromInt64(2), "High"},
      {"1", CJuxValue(), "Low"},
      {"value", Text("High"), "(none)"},
      {"value", JuxLib::CJuxEnum::FromInt64(7), "(none)"},
      {nullptr, JuxLib::CJuxEnum::FromInt64(2), "(none)"},
  };
  for (const auto& c : cases) {
    item_.enumeration_expression = c.rule != nullptr ? Parse(c.rule) : JuxLib::CJuxExpression();
    EXPECT_EQ(Read(c.value), c.text) << (c.rule != nullptr ? c.rule : "no rule");
  }
}

TEST_F(EnumerationSettingTest, TheUsersCustomisationComesBeforeTheRule) {
  // The rule alone would give "High", so "Low" can only come from the customisation.
  item_.enumeration_expression = Parse("2");
  Customize(1);
  EXPECT_EQ(Read(CJuxValue()), "Low");
}

}  // namespace

// The check walk after a posted view was read: the zoom scope of a field,
// mandatory values (a list-only boolean accepted), equal lines of a unique
// table, the cells a user may not change, and the empty lines dropped.
#include "posted/valuechecks.h"

#include "h/juxrefs.h"
#include "juxlib/kernelerror.h"
#include "posted/errorlinescope.h"
#include "posted/testing/addresslines.h"
#include "viewtree/testing/evaluationtest.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::ObjectId;
namespace Meta = JuxLib::Meta;

// Builds items by hand with the flags the checks look at, so that a test switches on the one rule
// it is about. CheckItemValue answers S_OK for a refused value too; the tests therefore judge by
// what it left in context_.read_errors.
class ValueChecksTest : public EvaluationTest, protected AddressLines {
 protected:
  static constexpr ObjectId kSigned = JuxLib::MakeId(500, 7624);
  static constexpr ObjectId kColour = JuxLib::MakeId(500, 7625);
  static constexpr ObjectId kColours = JuxLib::MakeId(500, 7626);

  void SetUp() override {
    EvaluationTest::SetUp();
    JuxLib::ModelBuilder b;
    Build(b);
    b.Attribute(kSigned, "signed", Meta::kBooleanAttribute, Meta::Sys(17));
    // The numbers 1 and 4 are listed, which leaves 3 free as the value outside the enumeration in
    // the refusal test.
    b.EnumerationType(kColours, "Colours",
                      {{.value = 1, .reference = "red"}, {.value = 4, .reference = "blue"}});
    b.Attribute(kColour, "colour", Meta::kEnumAttribute, kColours, true);
    ASSERT_TRUE(b.Commit()) << b.GetError();
    JuxLib::ClearKernelError();
  }

  // The item starts changeable and writable, because scope expressions and uniqueness bind
  // changeable items; a test for the opposite clears the flag itself. The prog id matters for the
  // mandatory boolean, whose check depends on the control showing it.
  static std::unique_ptr<Item> NewItem(ObjectId attribute, const char* name,
                                       const char* prog_id = "RIDUZI.XMLBase") {
    auto item = std::make_unique<Item>(Item::kColumnKind, 0);
    item->active = true;
    item->changeable = true;
    item->write = true;
    item->definition = Object(attribute);
    item->name = WytGuiBase::AnsiStr(name);
    EXPECT_EQ(item->attribute_path.Append(Object(attribute), true, 0), S_OK);
    auto definition = std::make_unique<ControlDefinition>();
    definition->prog_id = WytGuiBase::AnsiStr(prog_id);
    item->control_definitions.Append(definition.release());
    return item;
  }
  // A table of addresses whose street is mandatory.
  std::unique_ptr<Item> Table() {
    std::unique_ptr<Item> table = NewItem(kAddresses, "addresses");
    std::unique_ptr<Item> street = NewItem(kStreet, "Street");
    street->mandatory = true;
    // A plain pointer back to the table: it stays valid when the table is returned, since the item
    // lives on the heap and only its owner moves.
    street->parent = table.get();
    table->children.Append(street.release());
    std::unique_ptr<Item> city = NewItem(kCity, "City");
    city->parent = table.get();
    table->children.Append(city.release());
    return table;
  }
  // Levels go from outermost to innermost, so the last one decides the scope. Each call replaces
  // the whole entry, which lets a loop set a new stack per case.
  void SetZoomStack(const std::vector<const char*>& levels) {
    std::vector<CJuxValue> texts;
    for (const char* level : levels) texts.push_back(Text(level));
    ASSERT_EQ(JuxLib::CJuxDictionary::FromValue(context_.variables)
                  .SetEntry("sys_zoomstack", List(texts)),
              S_OK);
  }
  static CJuxValue Number(std::int64_t n) { return JuxLib::CJuxInteger::FromInt64(n); }
  std::vector<std::string> ErrorFields() const {
    std::vector<std::string> fields;
    const CJuxValueArray& names = context_.read_errors.field_names;
    for (std::uint32_t i = 0; i < names.GetCount(); ++i) fields.push_back(TextOf(names[i]));
    return fields;
  }
};

TEST_F(ValueChecksTest, AFieldIsInTheZoomScopeOnTheInnermostZoomPath) {
  // Index parts are compared whole, not as text: 3_12 begins with the characters 3_1 but its
  // second part is 12, so it is out. In _1 the first part is empty and matches the 4 of 4_1_2.
  const struct {
    std::vector<const char*> stack;
    const char* field;
    bool zoom_back_apply;
    bool in_scope;
  } cases[] = {
      {{"0", "3_1"}, "3_1_0", true, true}, {{"0", "3_1"}, "3", true, true},
      {{"0", "3_1"}, "3_2", true, false},  {{"0", "3_1"}, "3_12", true, false},
      {{"3_1"}, "0_1", true, false},       {{"_1"}, "4_1_2", true, true},
      {{}, "3_1_0", true, false},          {{}, "3_2", false, true},
  };
  for (const auto& c : cases) {
    SetZoomStack(c.stack);
    std::string path;
    EXPECT_EQ(IsInZoomScope(context_, c.field, c.zoom_back_apply, &path), c.in_scope)
        << c.field << " under " << (c.stack.empty() ? "no zoom" : c.stack.back());
    if (c.in_scope && c.zoom_back_apply) {
      EXPECT_EQ(path, c.stack.back());
    }
  }
}

TEST_F(ValueChecksTest, AnEmptyMandatoryValueIsAnErrorUnlessABooleanOnlyListViewsShow) {
  // Each refused case differs from the accepted one in a single point: the same boolean in another
  // control, then another attribute in the same list view.
  const struct {
    ObjectId attribute;
    const char* prog_id;
    bool error;
  } cases[] = {
      {kSigned, "RIDUZI.XMLListView", false},
      {kSigned, "RIDUZI.XMLBase", true},
      {kStreet, "RIDUZI.XMLListView", true},
  };
  for (const auto& c : cases) {
    context_.read_errors = ReadErrorLists();
    std::unique_ptr<Item> item = NewItem(c.attribute, "Field", c.prog_id);
    item->mandatory = true;
    ASSERT_EQ(CheckItemValue(*item, context_, CJuxValue(), "0_4", false), S_OK);
    EXPECT_EQ(ErrorFields(), c.error ? std::vector<std::string>{"0_4"} : std::vector<std::string>{})
        << c.prog_id;
  }
  context_.read_errors = ReadErrorLists();
  std::unique_ptr<Item> outside = NewItem(kStreet, "Street");
  outside->mandatory = true;
  SetZoomStack({"3_1"});
  // The value is as empty as in the cases above; the field 3_2 lying off the path 3_1 is what
  // keeps it from being recorded.
  ASSERT_EQ(CheckItemValue(*outside, context_, CJuxValue(), "3_2", true), S_OK);
  EXPECT_TRUE(ErrorFields().empty()) << "outside the zoom scope nothing is checked";
}

TEST_F(ValueChecksTest, TwoEqualLinesOfAUniqueTableAreOneErrorWithBothPositions) {
  std::unique_ptr<Item> table = Table();
  table->unique = true;
  ASSERT_EQ(table->unique_list.Append(Object(kStreet)), S_OK);
  ASSERT_EQ(CheckItemValue(
                *table, context_,
                List({Address("Main", "Bern"), Address("Side", "Bern"), Address("Main", "Basel")}),
                "0_2", false),
            S_OK);
  ASSERT_EQ(ErrorFields(), std::vector<std::string>{"0_2"});
  ASSERT_TRUE(context_.read_errors.details[0].has_value());
  EXPECT_EQ(context_.read_errors.details[0]->first, 0);
  EXPECT_EQ(context_.read_errors.details[0]->second, 2);
}

TEST_F(ValueChecksTest, EachCellIsCheckedUnlessItsAccessSetNamesNoRightTheUserHolds) {
  std::unique_ptr<Item> table = Table();
  const CJuxValue lines = List({Address("Main", "Bern"), Address(nullptr, "Basel")});
  ASSERT_EQ(CheckItemValue(*table, context_, lines, "0_2", false), S_OK);
  EXPECT_EQ(ErrorFields(), std::vector<std::string>{"0_2_1_0"}) << "line 1 has no street";
  context_.read_errors = ReadErrorLists();
  Item& street = *table->children.GetHead()->element;
  // The same lines are checked again, so the access set is the one thing that can make the error
  // of field 0_2_1_0 disappear.
  street.access_set_expression = Parse("JUX.1.1.1.448");
  ASSERT_EQ(CheckItemValue(*table, context_, lines, "0_2", false), S_OK);
  EXPECT_TRUE(ErrorFields().empty()) << "a right the user lacks: the cell is not checked";
  EXPECT_TRUE(street.write) << "the write flag is put back";
}

TEST_F(ValueChecksTest, TheKernelsErrorLinesOfAScopeAreWarningsOfItsFieldEachTextOnce) {
  const auto line = [](const char* text) {
    JuxLib::CJuxAggregate message = JuxLib::CJuxRuntime::CreateAggregate(Object(JuxId_TxMessage));
    EXPECT_EQ(message.SetAttributeValue(Object(JuxId_txmessagetext), Text(text)), S_OK);
    return CJuxValue(message);
  };
  const auto leave = [this](const CJuxValue& lines) {
    ASSERT_EQ(context_.transaction.SetVariable(Object(JuxId_TxVarCallContext), 7,
                                               Object(JuxId_TxMessage), lines),
              S_OK);
  };
  leave(List({line("left before")}));
  {
    // The lines are turned into warnings when the scope ends, hence the inner block. Three lines
    // with two different texts give two warnings for 0_1.
    const ErrorLineScope scope(context_, "0_1");
    leave(List({line("check the date"), line("check the date"), line("a second look")}));
  }
  {
    // This text was already recorded for 0_1, so field 0_2 gets no warning: repeats are sorted out
    // across scopes, not just within one.
    const ErrorLineScope scope(context_, "0_2");
    leave(line("a second look"));
  }
  EXPECT_EQ(ErrorFields(), (std::vector<std::string>{"0_1", "0_1"}))
      << "lines from before the scope are dropped, a text recorded once";
  EXPECT_EQ(TextOf(context_.read_errors.error_texts[1]), "a second look");
  EXPECT_EQ(context_.read_errors.codes[0].ToInteger(), kReadWarningCode);
  EXPECT_FALSE(JuxLib::HasValue(
      context_.transaction.GetVariable(Object(JuxId_TxVarCallContext), 7, Object(JuxId_TxMessage))))
      << "the scope leaves no lines behind";
}

TEST_F(ValueChecksTest, AValueTheScopeExpressionOrTheEnumerationRefusesIsAnErrorOfItsField) {
  // The third expression yields a text instead of a boolean and counts as a refusal. In the
  // enumeration cases the list 1, 3 fails for its 3, while an empty value passes because the item
  // is not mandatory.
  const struct {
    ObjectId attribute;
    const char* scope;
    CJuxValue value;
    bool error;
  } cases[] = {
      {kStreet, "value = 'Main'", Text("Main"), false},
      {kStreet, "value = 'Main'", Text("Side"), true},
      {kStreet, "'no boolean'", Text("Main"), true},
      {kColour, nullptr, List({Number(4), Number(1)}), false},
      {kColour, nullptr, List({Number(1), Number(3)}), true},
      {kColour, nullptr, CJuxValue(), false},
  };
  for (const auto& c : cases) {
    context_.read_errors = ReadErrorLists();
    std::unique_ptr<Item> item = NewItem(c.attribute, "Field");
    if (c.scope != nullptr) item->scope_expression = Parse(c.scope);
    ASSERT_TRUE(NeedsValueCheck(*item, context_)) << c.scope;
    ASSERT_EQ(CheckItemValue(*item, context_, c.value, "0_5", false), S_OK);
    EXPECT_EQ(ErrorFields(), c.error ? std::vector<std::string>{"0_5"} : std::vector<std::string>{})
        << (c.scope != nullptr ? c.scope : "an enumeration");
    if (c.error) {
      EXPECT_EQ(context_.read_errors.codes[0].ToInteger(), kReadErrorCode);
    }
  }
  std::unique_ptr<Item> fixed = NewItem(kStreet, "Street");
  // FALSE would refuse whatever value comes, so an empty error list can only be due to the item
  // not being changeable.
  fixed->scope_expression = Parse("FALSE");
  fixed->changeable = false;
  context_.read_errors = ReadErrorLists();
  EXPECT_FALSE(NeedsValueCheck(*fixed, context_)) << "a scope expression binds changeable items";
  ASSERT_EQ(CheckItemValue(*fixed, context_, Text("Main"), "0_6", false), S_OK);
  EXPECT_TRUE(ErrorFields().empty());
}

TEST_F(ValueChecksTest, AnItemNeedsChecksForItsRulesOrForAColumnThatDoes) {
  std::unique_ptr<Item> plain = NewItem(kCity, "City");
  EXPECT_FALSE(NeedsValueCheck(*plain, context_));
  // The mandatory flag stays off, so the rule alone has to bring about the check.
  plain->expressions[Item::kMust] = Parse("TRUE");
  EXPECT_TRUE(NeedsValueCheck(*plain, context_)) << "a mandatory rule";
  std::unique_ptr<Item> unique = NewItem(kCity, "City");
  unique->unique = true;
  EXPECT_TRUE(NeedsValueCheck(*unique, context_));
  unique->changeable = false;
  EXPECT_FALSE(NeedsValueCheck(*unique, context_)) << "uniqueness binds changeable items";
  std::unique_ptr<Item> table = Table();
  EXPECT_TRUE(NeedsValueCheck(*table, context_)) << "its mandatory street";
  // With this flag gone the table is otherwise the same, so the need seen before came from the
  // column.
  table->children.GetHead()->element->mandatory = false;
  EXPECT_FALSE(NeedsValueCheck(*table, context_)) << "no column needs a check";
}

}  // namespace

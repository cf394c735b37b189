#include "viewtree/itemproperty.h"

#include "juxlib/transaction.h"
#include "viewtree/testing/propertymodel.h"
#include "viewtree/viewentry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace PropertyModel;

// What parsing leaves in an entry.
struct Parsed {
  int flag;
  int dynamic;
  bool compiled;
  const char* text;
};

struct ParseCase {
  std::int64_t id;
  const char* text;
  const char* line;  // one expression line, or null
  Parsed expected;
};

ItemProperty Parse(std::int64_t id, const char* text, const char* line) {
  ItemProperty entry;
  CJuxValue lines = line != nullptr ? CJuxValue(List({Text(line)})) : CJuxValue();
  EXPECT_EQ(
      ParsePropertyEntry(entry, JuxLib::CJuxEnum::FromInt64(id), WytGuiBase::AnsiStr(text), lines),
      S_OK);
  return entry;
}

bool Evaluates(const ItemProperty& entry) {
  return entry.GetExpression()
      .Evaluate(JuxLib::CJuxTransaction(), CJuxValue(), CJuxValue(), 0, CJuxValue(), CJuxValue())
      .ToBoolean();
}

class ItemPropertyTest : public Fixture {};

TEST_F(ItemPropertyTest, ParseRules) {
  const ParseCase cases[] = {
      // No text and no lines: true, but false for the two expression ids.
      {7, "", nullptr, {1, 0, false, ""}},
      {12, "", nullptr, {0, 0, false, ""}},
      {13, "", nullptr, {0, 0, false, ""}},
      // Fixed answers in any case.
      {20, "FALSE", nullptr, {0, 0, false, "FALSE"}},
      {21, "True", nullptr, {1, 0, false, "True"}},
      {12, "false", nullptr, {0, 0, false, "false"}},
      // Expression lines replace the text; 6 stops there, 20 is dynamic.
      {6, "ignored", "1 = 1", {1, 0, true, ""}},
      {20, "ignored", "1 = 1", {1, 1, true, ""}},
      // Id 6 without lines follows the general rule.
      {6, "false", nullptr, {0, 0, false, "false"}},
      // Id 5 with an expression text: neither dynamic nor compiled.
      {5, "1 = 1", nullptr, {1, 0, false, "1 = 1"}},
      // Other texts are expressions to evaluate per request.
      {21, "1 = 1", nullptr, {1, 1, true, "1 = 1"}},
      {13, "1 = 2", nullptr, {1, 1, true, "1 = 2"}},
      // Values compile but are not dynamic; names stay texts.
      {35, "7", nullptr, {1, 0, true, "7"}},
      {3, "FALSE", nullptr, {1, 0, false, "FALSE"}},
      {15, "", nullptr, {1, 0, false, ""}},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE("id " + std::to_string(c.id) + " text \"" + c.text + "\"");
    const ItemProperty entry = Parse(c.id, c.text, c.line);
    EXPECT_EQ(entry.Id(), c.id);
    EXPECT_EQ(entry.flag, c.expected.flag != 0);
    EXPECT_EQ(entry.dynamic, c.expected.dynamic != 0);
    EXPECT_EQ(entry.IsParsed(), c.expected.compiled);
    EXPECT_EQ(entry.text.View(), c.expected.text);
  }
}

TEST_F(ItemPropertyTest, ExpressionOfAnEntry) {
  EXPECT_TRUE(Evaluates(Parse(21, "1 = 1", nullptr)));
  EXPECT_FALSE(Evaluates(Parse(21, "1 = 2", nullptr)));
  // An unparsed entry stands for its flag.
  EXPECT_FALSE(Evaluates(Parse(12, "", nullptr)));
  EXPECT_TRUE(Evaluates(Parse(7, "", nullptr)));
  // A text that does not compile stays unparsed and acts on its flag.
  const ItemProperty broken = Parse(21, "(1 +", nullptr);
  EXPECT_FALSE(broken.IsParsed());
  EXPECT_TRUE(broken.dynamic);
  EXPECT_TRUE(Evaluates(broken));
}

TEST_F(ItemPropertyTest, LoadReadsTheAggregate) {
  ItemProperty entry;
  ASSERT_EQ(LoadPropertyEntry(
                entry, Property(20, "ignored", {Text("1 = 1")}, {Target({}, "field", "b1")})),
            S_OK);
  EXPECT_EQ(entry.Id(), 20);
  EXPECT_EQ(entry.target_count, 1u);
  EXPECT_TRUE(HasTargetText(entry.targets));
  EXPECT_TRUE(entry.IsParsed());
  EXPECT_TRUE(entry.dynamic);
  EXPECT_TRUE(entry.text.IsEmpty());

  ItemProperty plain;
  ASSERT_EQ(LoadPropertyEntry(plain, Property(38, "FALSE")), S_OK);
  EXPECT_FALSE(plain.flag);
  EXPECT_EQ(plain.target_count, 0u);
}

TEST_F(ItemPropertyTest, ViewEntryKeepsItsAggregateAndLists) {
  CJuxAggregate aggregate = CJuxAggregate::Create(Object(MakeId(1001, 156255)));
  ASSERT_EQ(aggregate.SetAttribute(Object(JuxId_viewentryfirst),
                                   List({Target({}, "a", nullptr), Target({}, "b", nullptr)})),
            S_OK);
  const std::unique_ptr<ViewEntry> entry(LoadViewEntry(aggregate));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->values[0], CJuxValue(aggregate));
  EXPECT_EQ(entry->first_count, 2u);
  EXPECT_EQ(entry->second_count, 0u);
  EXPECT_EQ(entry->target_count, 0u);
}

}  // namespace

/*
 * Checks how property entries are parsed, loaded and applied to items and views, and how a view
 * entry is loaded. Parse builds an entry through the real parsing rules and Evaluates runs its
 * expression; the remaining tests write entries into fresh Item or AppView objects and read the
 * fields back. Nothing here evaluates an entry the way a node does, so tests that need an
 * evaluated value assign it by hand.
 */
#include "viewtree/setup/itemproperty.h"

#include "juxlib/transaction.h"
#include "viewtree/item/item.h"
#include "viewtree/setup/viewentry.h"
#include "viewtree/testing/propertymodel.h"
#include "viewtree/tree/appview.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace PropertyModel;

// What parsing leaves in an entry.
struct Parsed {
  // The two ints let the table rows read as 0 and 1; the loop turns them into bools with != 0.
  int flag;
  int dynamic;
  // Compared with IsParsed(), so it is true for a compiled text as well as for compiled lines.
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
  // A null line becomes a blank value with no elements, which sends ParsePropertyEntry down its
  // text branch; any other line becomes a list of one string.
  CJuxValue lines = line != nullptr ? CJuxValue(List({Text(line)})) : CJuxValue();
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot stand in a
  // function that returns one.
  EXPECT_EQ(
      ParsePropertyEntry(entry, JuxLib::CJuxEnum::FromInt64(id), WytGuiBase::AnsiStr(text), lines),
      S_OK);
  return entry;
}

bool Evaluates(const ItemProperty& entry) {
  // GetExpression also serves unparsed entries by compiling their flag, so this helper covers both
  // kinds. Blank arguments suffice because the expressions used here are constants or compare
  // literals.
  return entry.GetExpression()
      .Evaluate(JuxLib::CJuxTransaction(), CJuxValue(), CJuxValue(), 0, CJuxValue(), CJuxValue())
      .ToBoolean();
}

class ItemPropertyTest : public Fixture {};

TEST_F(ItemPropertyTest, ParseRules) {
  // Expected values are flag, dynamic, compiled and text. In dynamic rows the flag is the
  // untouched default and not a result: id 13 with "1 = 2" expects 1 although the expression is
  // false.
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
    // Names the row in a failure message, since all rows share the same checks.
    SCOPED_TRACE("id " + std::to_string(c.id) + " text \"" + c.text + "\"");
    const ItemProperty entry = Parse(c.id, c.text, c.line);
    EXPECT_EQ(entry.Id(), c.id);
    EXPECT_EQ(entry.flag, c.expected.flag != 0);
    EXPECT_EQ(entry.dynamic, c.expected.dynamic != 0);
    EXPECT_EQ(entry.IsParsed(), c.expected.compiled);
    // Shows that lines empty the text and that fixed answers keep their spelling, such as "FALSE".
    EXPECT_EQ(entry.text.View(), c.expected.text);
  }
}

TEST_F(ItemPropertyTest, ExpressionOfAnEntry) {
  EXPECT_TRUE(Evaluates(Parse(21, "1 = 1", nullptr)));
  // The flag of this entry is true, so a false result proves that the expression is used and not
  // the flag.
  EXPECT_FALSE(Evaluates(Parse(21, "1 = 2", nullptr)));
  // An unparsed entry stands for its flag.
  EXPECT_FALSE(Evaluates(Parse(12, "", nullptr)));
  EXPECT_TRUE(Evaluates(Parse(7, "", nullptr)));
  // A text that does not compile stays unparsed and acts on its flag.
  const ItemProperty broken = Parse(21, "(1 +", nullptr);
  EXPECT_FALSE(broken.IsParsed());
  EXPECT_TRUE(broken.dynamic);
  // Dynamic says nothing about a successful parse: with no usable expression, GetExpression builds
  // "true" from the default flag.
  EXPECT_TRUE(Evaluates(broken));
}

TEST_F(ItemPropertyTest, LoadReadsTheAggregate) {
  ItemProperty entry;
  // Passes both a text and a line, so the empty text checked below shows that the line won. The
  // single target carries a name, which HasTargetText then finds.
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
  // An aggregate without targets loads successfully with a count of 0, and the text takes the
  // fixed-answer rule whatever its case.
  ASSERT_EQ(LoadPropertyEntry(plain, Property(38, "FALSE")), S_OK);
  EXPECT_FALSE(plain.flag);
  EXPECT_EQ(plain.target_count, 0u);
}

TEST_F(ItemPropertyTest, ViewEntryKeepsItsAggregateAndLists) {
  CJuxAggregate aggregate = CJuxAggregate::Create(Object(MakeId(1001, 156255)));
  // Only the first list is set, so the zero counts below show that absent lists do not make the
  // load fail.
  ASSERT_EQ(aggregate.SetAttribute(Object(JuxId_viewentryfirst),
                                   List({Target({}, "a", nullptr), Target({}, "b", nullptr)})),
            S_OK);
  // The loader returns a pointer that the test must free, hence the unique_ptr.
  const std::unique_ptr<ViewEntry> entry(LoadViewEntry(aggregate));
  // Fatal, because the checks after it dereference the entry.
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->values[0], CJuxValue(aggregate));
  EXPECT_EQ(entry->first_count, 2u);
  EXPECT_EQ(entry->second_count, 0u);
  EXPECT_EQ(entry->target_count, 0u);
}

TEST_F(ItemPropertyTest, ItemPropertiesSetBytesAndStoredFlags) {
  struct Case {
    std::int64_t id;
    std::uint64_t bit;
  };
  // The bits are written out as numbers because the constants are private to the implementation;
  // changing a bit there makes this test fail.
  for (const Case& c : {Case{1, 0x10}, Case{10, 0x100}, Case{18, 0x40}, Case{14, 1ull << 62}}) {
    SCOPED_TRACE(c.id);
    // A new item for each id, so no bit from the previous round can satisfy the check.
    Item item(0, 0);
    ItemProperty on = FixedEntry(c.id, true);
    ItemProperty off = FixedEntry(c.id, false);
    ApplyItemProperty(item, on);
    EXPECT_EQ(item.stored_flags & c.bit, c.bit);
    // Applied to the same item after the true entry, so the zero below proves the bit was cleared
    // and not merely never set.
    ApplyItemProperty(item, off);
    EXPECT_EQ(item.stored_flags & c.bit, 0u);
  }
}

TEST_F(ItemPropertyTest, Property23KeepsOffTheFlagOfProperty14) {
  constexpr std::uint64_t kFlag = 0x10000;
  ItemProperty on = FixedEntry(23, true);
  ItemProperty off = FixedEntry(23, false);
  Item plain(0, 0);
  ApplyItemProperty(plain, on);
  EXPECT_EQ(plain.stored_flags & kFlag, kFlag);
  ApplyItemProperty(plain, off);
  EXPECT_EQ(plain.stored_flags & kFlag, 0u);

  Item with14(0, 0);
  ItemProperty property14 = FixedEntry(14, true);
  // Must precede property 23, whose guard reads the byte this call sets.
  ApplyItemProperty(with14, property14);
  ApplyItemProperty(with14, on);
  EXPECT_EQ(with14.stored_flags & kFlag, 0u) << "left untouched";
  // Set by hand, since property 23 cannot set the bit on this item. The next call then shows that
  // a false entry does not clear it either.
  with14.stored_flags |= kFlag;
  ApplyItemProperty(with14, off);
  EXPECT_EQ(with14.stored_flags & kFlag, kFlag) << "left untouched";

  Item marked(0, 0);
  // The marker blocks property 23 by itself; property 14 is not set on this item.
  marked.bit49_marker = true;
  ApplyItemProperty(marked, on);
  EXPECT_EQ(marked.stored_flags & kFlag, 0u);
}

TEST_F(ItemPropertyTest, RouteTakesTheItemsOwnExpressions) {
  Item item(0, 0);
  ItemProperty visible = FixedEntry(13, false);
  ItemProperty enabled = FixedEntry(20, true);
  ItemProperty kind = Parse(35, "7", nullptr);
  // Parse compiles "7" but does not evaluate it, and a parsed entry reports `value`, which would
  // otherwise be blank when property 35 is applied.
  kind.value = JuxLib::CJuxEnum::FromInt64(7);
  EXPECT_EQ(RouteItemProperty(item, visible), S_OK);
  EXPECT_EQ(RouteItemProperty(item, enabled), S_OK);
  EXPECT_EQ(RouteItemProperty(item, kind), S_OK);
  // The two are ids 20 and 35.
  EXPECT_EQ(item.properties.GetCount(), 2u) << "13 is not kept in the list";
  ASSERT_EQ(item.expressions[Item::kVisible].GetStatus(), S_OK);
  // The entry has no expression of its own; the slot holds a constant compiled from its false
  // flag.
  EXPECT_FALSE(item.expressions[Item::kVisible]
                   .Evaluate(JuxLib::CJuxTransaction(), CJuxValue(), CJuxValue(), 0, CJuxValue(),
                             CJuxValue())
                   .ToBoolean());
  EXPECT_EQ(item.settings.Get(20), &enabled);
  // Base byte 0 is false and there is no entry 53, so the true answer can only come from the entry
  // in slot 20.
  EXPECT_TRUE(item.settings.IsEnabled());
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(item.property35_value), "co");
}

TEST_F(ItemPropertyTest, PagePropertiesOfAView) {
  AppView view;
  view.object = Object(kFirst);
  ItemProperty unnamed = Parse(15, "first text", nullptr);
  // Replaces only the targets, so the entry keeps the text given to Parse.
  LoadBranchTargets(unnamed.targets, unnamed.target_count,
                    Property(15, "", {}, {Target({}, nullptr, nullptr)}));
  ItemProperty named = Parse(15, "second text", nullptr);
  LoadBranchTargets(named.targets, named.target_count,
                    Property(15, "", {}, {Target({}, "field", nullptr)}));
  ApplyPageProperty(view, unnamed);
  // Applied to the same view after the unnamed entry, so the checks also show that neither text
  // overwrites the other.
  ApplyPageProperty(view, named);
  EXPECT_EQ(view.property15_text.View(), "first text");
  EXPECT_EQ(view.property15_second_text.View(), "second text");

  ItemProperty number = Parse(51, "2.5", nullptr);
  // Given as a string so that the conversion to a number is tested too.
  number.value = JuxLib::CJuxString::FromCStr("2.5");
  ApplyPageProperty(view, number);
  EXPECT_DOUBLE_EQ(view.property51, 2.5);
  ItemProperty five = FixedEntry(5, true);
  ApplyPageProperty(view, five);
  // Property 5 must reach both places, the base byte and its slot.
  EXPECT_TRUE(view.settings.base0);
  EXPECT_EQ(view.settings.Get(5), &five);
}

}  // namespace

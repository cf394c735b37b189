/*
 * Checks the item and request predicates against the fixture's context and against items built by
 * hand. Context tests change one variable or field and ask again, so their steps depend on the
 * order in which they run. The writable test starts from a bare item and adds what it needs, then
 * breaks a fresh copy of that setup in one way at a time.
 */
#include "viewtree/itempredicates.h"

#include "h/juxvaluearray.h"
#include "viewtree/item.h"
#include "viewtree/testing/viewtreetest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::Testing::Documents;

class ItemPredicatesTest : public ViewTreeTest {};

TEST_F(ItemPredicatesTest, ControlIdPrefix) {
  EXPECT_FALSE(IsControlIdPrefixed(context_)) << "no variable";
  SetVariable("sys_ctrlidpfx", Text(""));
  EXPECT_FALSE(IsControlIdPrefixed(context_)) << "empty";
  // An integer tells a test of the value's type from a mere test for presence.
  SetVariable("sys_ctrlidpfx", JuxLib::CJuxInteger::FromInt64(3));
  EXPECT_FALSE(IsControlIdPrefixed(context_)) << "no string";
  SetVariable("sys_ctrlidpfx", Text("p3_"));
  EXPECT_TRUE(IsControlIdPrefixed(context_));
  CJuxValueArray list;
  list.Append(Text(""));
  list.Append(Text(""));
  SetVariable("sys_ctrlidpfx", list);
  EXPECT_TRUE(IsControlIdPrefixed(context_)) << "a list";

  // The list has to be replaced first: the page predicate also accepts a prefix and would be true
  // before current_value is set.
  SetVariable("sys_ctrlidpfx", Text(""));
  EXPECT_FALSE(IsPageOrControlIdPrefixed(context_));
  context_.current_value = JuxLib::CJuxInteger::FromInt64(7);
  EXPECT_TRUE(IsPageOrControlIdPrefixed(context_));
}

TEST_F(ItemPredicatesTest, WithoutRequestControl) {
  EXPECT_FALSE(IsPtRequest(context_));
  // Must follow the call above, which is expected to leave its answer in this field.
  EXPECT_EQ(context_.pt_request, 0) << "read once";
  EXPECT_FALSE(IsTransformRequest(context_)) << "kind 2 is assumed";
  EXPECT_FALSE(ReadUserFlagSetting(context_));
}

TEST_F(ItemPredicatesTest, SmallReaders) {
  // The position is the kind, so codes[6] is "cv". The loop bound must match the table's length.
  const char* const codes[] = {"", "", "tn", "", "", "", "cv", "co", "pg", ""};
  for (std::int64_t kind = 0; kind < 10; ++kind) {
    EXPECT_STREQ(GetValueKindAbbreviation(kind), codes[kind]) << kind;
  }
  EXPECT_EQ(TextLength(Text("four")), 4u);
  EXPECT_EQ(TextLength(JuxLib::CJuxInteger::FromInt64(1234)), 0u);
  EXPECT_EQ(TextLength(CJuxValue()), 0u);
  EXPECT_TRUE(IsAggregateFlagSet(CJuxValue(), true));
  EXPECT_FALSE(IsAggregateFlagSet(Text("no aggregate")));

  CJuxValueArray objects;
  EXPECT_STREQ(GetNameOfLastObject(objects, context_.transaction).GetChars(), "");
  objects.Append(Object(Documents::kTitle));
  // Appended last, so the owner's name is expected and not the title's.
  objects.Append(Object(Documents::kOwner));
  EXPECT_STREQ(GetNameOfLastObject(objects, context_.transaction).GetChars(), "owner");
}

TEST_F(ItemPredicatesTest, Writable) {
  // This item is built up step by step and used again after the table, so it must still be
  // writable there.
  Item item(0, 0);
  EXPECT_FALSE(item.IsWritable()) << "no attribute byte";
  item.attribute_byte2 = true;
  EXPECT_FALSE(item.IsWritable()) << "no children and no input container";
  item.input_container = true;
  EXPECT_TRUE(item.IsWritable());
  struct Case {
    const char* name;
    void (*change)(Item&);
  };
  const Case cases[] = {
      {"property 65", [](Item& i) { i.property65 = true; }},
      {"read-only", [](Item& i) { i.read_only = true; }},
      {"option bit 4", [](Item& i) { i.option_word = 0x10; }},
      {"property 1", [](Item& i) { i.property1 = true; }},
      {"container", [](Item& i) { i.container = true; }},
  };
  for (const Case& c : cases) {
    // A fresh item for each case, writable until the single change, so a failure points to one
    // cause.
    Item changed(0, 0);
    changed.attribute_byte2 = true;
    changed.input_container = true;
    c.change(changed);
    EXPECT_FALSE(changed.IsWritable()) << c.name;
  }
  item.property1 = true;
  item.override_byte = true;
  EXPECT_TRUE(item.IsWritable()) << "the override byte lifts property 1";

  EXPECT_TRUE(HasNoValue(item));
  item.value = Text("shown");
  EXPECT_FALSE(HasNoValue(item));
  item.value = CJuxValueArray();
  EXPECT_FALSE(HasNoValue(item)) << "a list is a value";
  // The item held a list just before; the failed status alone is expected to make it count as
  // having no value.
  JuxLib::SetStatusValue(item.value, E_FAIL);
  EXPECT_TRUE(HasNoValue(item));
}

}  // namespace

// The scope flag word: the request's and the context's bits and the item's.
#include "viewtree/item/item.h"
#include "viewtree/setup/itemproperty.h"
#include "viewtree/testing/viewtreetest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr std::uint64_t ScopeBit(int n) { return std::uint64_t{1} << n; }

class ScopeFlagsTest : public ViewTreeTest {
 protected:
  // An item written as an input: an attribute byte and an input container.
  void SetUp() override {
    ViewTreeTest::SetUp();
    item_.attribute_byte1 = true;
    item_.input_container = true;
  }
  std::uint64_t Flags() {
    std::uint64_t flags = 0;
    EXPECT_EQ(item_.GetFlags(&context_, &flags), S_OK);
    return flags;
  }

  Item item_{0, 0};
};

TEST_F(ScopeFlagsTest, ControlIdPrefixedPartsGetBit40AndNever59FromTheInputRule) {
  struct Case {
    const char* name;
    const char* prefix;  // "sys_ctrlidpfx", null: none
    std::int64_t current_value;
    std::uint64_t set;
    std::uint64_t clear;
  };
  const Case cases[] = {
      {"plain input", nullptr, 0, ScopeBit(59), ScopeBit(40) | ScopeBit(57) | ScopeBit(61)},
      {"empty prefix", "", 0, ScopeBit(59), ScopeBit(40) | ScopeBit(61)},
      {"prefixed", "p3_", 0, ScopeBit(40) | ScopeBit(57) | ScopeBit(61), ScopeBit(59)},
      {"page part", nullptr, 7, ScopeBit(40) | ScopeBit(57), ScopeBit(59) | ScopeBit(61)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.prefix != nullptr) SetVariable("sys_ctrlidpfx", Text(c.prefix));
    context_.current_value = JuxLib::CJuxInteger::FromInt64(c.current_value);
    const std::uint64_t flags = Flags();
    EXPECT_EQ(flags & c.set, c.set);
    EXPECT_EQ(flags & c.clear, 0u);
  }
}

TEST_F(ScopeFlagsTest, InputRule) {
  EXPECT_NE(Flags() & ScopeBit(59), 0u);
  item_.read_only = true;
  EXPECT_EQ(Flags() & ScopeBit(59), 0u);
  item_.read_only = false;
  item_.property1 = true;
  EXPECT_EQ(Flags() & ScopeBit(59), 0u) << "property 1 without the override byte";
  item_.override_byte = true;
  EXPECT_NE(Flags() & ScopeBit(59), 0u);
  int row = 0;
  context_.zoom_row = &row;
  const std::uint64_t in_zoom_row = Flags();
  EXPECT_EQ(in_zoom_row & ScopeBit(59), 0u);
  EXPECT_NE(in_zoom_row & ScopeBit(44), 0u);
  context_.zoom_target = Text("target");
  EXPECT_NE(Flags() & ScopeBit(59), 0u) << "a zoom target sets it anyway";
}

TEST_F(ScopeFlagsTest, StoredFlagsAndSettingsFoldIn) {
  item_.stored_flags = 1 | ScopeBit(62);
  ItemProperty entry;
  entry.id = JuxLib::CJuxEnum::FromInt64(53);
  item_.settings.Set(53, &entry);
  item_.complex = true;
  item_.marked_child = true;
  const std::uint64_t flags = Flags();
  EXPECT_EQ(flags & (1 | ScopeBit(62) | ScopeBit(40) | ScopeBit(5) | ScopeBit(63)),
            1 | ScopeBit(62) | ScopeBit(40) | ScopeBit(5) | ScopeBit(63));
  EXPECT_EQ(flags & (ScopeBit(27) | ScopeBit(41) | ScopeBit(53)), 0u)
      << "F53 clears 37 and 55; no list entry";
  item_.marker_suppression = true;
  EXPECT_EQ(Flags() & ScopeBit(63), 0u);
}

TEST_F(ScopeFlagsTest, WithoutRequestControl) {
  item_.value_list.Append(Text("a value"));
  EXPECT_EQ(Flags() & (ScopeBit(46) | ScopeBit(60) | ScopeBit(42) | ScopeBit(34)), 0u)
      << "no pt, help or sp; E false";
  item_.settings.base0 = true;
  EXPECT_NE(Flags() & ScopeBit(34), 0u) << "property 44 falls back to E";
  ItemProperty entry;
  entry.id = JuxLib::CJuxEnum::FromInt64(44);
  entry.flag = false;
  item_.settings.Set(44, &entry);
  EXPECT_EQ(Flags() & ScopeBit(34), 0u);
}

TEST_F(ScopeFlagsTest, Bit54ForAParsedBranchExpressionUnderE) {
  struct Case {
    const char* name;
    bool e;
    const char* expression;  // null: never parsed
    std::int32_t construction_kind;
    bool bit54;
  };
  const Case cases[] = {
      {"parsed", true, "true", 0, true},
      {"a column", true, "true", Item::kColumnKind, true},
      {"E false", false, "true", 0, false},
      {"never parsed", true, nullptr, 0, false},
      {"a failed parse", true, "(", 0, false},
      {"an edit item", true, "true", Item::kEditKind, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item item(c.construction_kind, 0);
    item.settings.base0 = c.e;
    if (c.expression != nullptr) {
      item.branch_expression = JuxLib::CJuxExpression::Parse(c.expression, 2);
    }
    std::uint64_t flags = 0;
    ASSERT_EQ(item.GetFlags(&context_, &flags), S_OK);
    EXPECT_EQ((flags & ScopeBit(54)) != 0, c.bit54);
  }
}

}  // namespace

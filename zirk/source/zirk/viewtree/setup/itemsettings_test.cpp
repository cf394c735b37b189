#include "viewtree/setup/itemsettings.h"

#include "h/juxvaluearray.h"
#include "viewtree/setup/itemproperty.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;

constexpr std::uint64_t Bit(int n) { return std::uint64_t{1} << n; }

// Settings with entries of fixed answers, kept alive by the fixture.
class ItemSettingsTest : public ::testing::Test {
 protected:
  void Put(std::int32_t id, bool flag) {
    ItemProperty& entry = entries_.emplace_back();
    entry.id = JuxLib::CJuxEnum::FromInt64(id);
    entry.flag = flag;
    settings_.Set(id, &entry);
    ASSERT_EQ(settings_.Get(id), &entry);
  }
  void Options(const std::vector<std::int64_t>& options) {
    JuxLib::CJuxValueArray list;
    for (const std::int64_t option : options) list.Append(JuxLib::CJuxEnum::FromInt64(option));
    settings_.options = list;
  }
  // "t" or "f" for each id.
  std::string Answers(const std::vector<std::int32_t>& ids) const {
    std::string out;
    for (const std::int32_t id : ids) {
      const HRESULT hr = settings_.QueryProperty(id, nullptr);
      out += hr == S_OK ? 't' : hr == S_FALSE ? 'f' : '?';
    }
    return out;
  }

  ItemSettings settings_;
  std::deque<ItemProperty> entries_;
};

TEST_F(ItemSettingsTest, WithoutEntriesTheFallbacksAnswer) {
  EXPECT_FALSE(settings_.IsEnabled());
  EXPECT_EQ(Answers({37, 55, 38, 39, 56, 57, 62, 64}), "tttttttt");
  EXPECT_EQ(Answers({47, 20, 21, 5, 6, 8, 53}), "fffffff");
  EXPECT_EQ(settings_.GetFlagBits(), Bit(27) | Bit(28) | Bit(29) | Bit(41));

  settings_.base0 = true;
  EXPECT_TRUE(settings_.IsEnabled()) << "E is base byte 0";
  EXPECT_EQ(Answers({5, 20, 21, 22, 23, 24, 25, 26, 27, 28, 33, 41, 42, 48, 54}),
            "ttttttttttttttt");
}

TEST_F(ItemSettingsTest, IdsOutsideTheTableFail) {
  for (const std::int32_t id : {0, 1, 3, 4, 7, 12, 13, 17, 43, 44, 60, 65}) {
    EXPECT_EQ(settings_.QueryProperty(id, nullptr), E_FAIL) << id;
  }
  ItemProperty entry;
  settings_.Set(60, &entry);
  EXPECT_EQ(settings_.Get(60), nullptr) << "no slot";
}

TEST_F(ItemSettingsTest, Property53) {
  Put(53, true);
  EXPECT_TRUE(settings_.IsEnabled());
  EXPECT_EQ(Answers({53, 26, 25, 37, 55, 41, 48, 21}), "tfffffft");
  const std::uint64_t bits = settings_.GetFlagBits();
  EXPECT_NE(bits & Bit(40), 0u);
  EXPECT_EQ(bits & (Bit(27) | Bit(41) | Bit(19) | Bit(18)), 0u);
  // With property 26 set, 19 takes F53 and F(26).
  Put(26, true);
  EXPECT_EQ(Answers({19, 26}), "tt");
}

TEST_F(ItemSettingsTest, OptionsDecideOnlyWithoutTheirProperty) {
  settings_.base0 = true;
  Options({5, 32, 11});
  EXPECT_EQ(Answers({24, 22, 23, 47}), "fftt");
  EXPECT_EQ(settings_.GetFlagBits() & Bit(17), 0u);
  Put(24, true);
  EXPECT_EQ(Answers({24}), "t");
  EXPECT_NE(settings_.GetFlagBits() & Bit(17), 0u);
  EXPECT_TRUE(settings_.HasOption(32));
  EXPECT_FALSE(settings_.HasOption(31));
}

TEST_F(ItemSettingsTest, Property20DecidesE) {
  settings_.base0 = true;
  Put(20, false);
  EXPECT_FALSE(settings_.IsEnabled());
  EXPECT_EQ(settings_.GetFlagBits() & Bit(10), 0u);
  EXPECT_EQ(Answers({21, 27, 54, 5}), "ffft");
}

TEST_F(ItemSettingsTest, Option11AndBit56) {
  EXPECT_FALSE(settings_.HasOption11(false));
  EXPECT_TRUE(settings_.HasOption11(true));
  Put(47, false);
  EXPECT_FALSE(settings_.HasOption11(true)) << "the entry decides";
  settings_.base4 = true;
  EXPECT_NE(settings_.GetFlagBits() & Bit(56), 0u);
}

TEST_F(ItemSettingsTest, Property6DeliversItsValue) {
  settings_.access_state = true;
  CJuxValue out = JuxLib::CJuxString::FromCStr("untouched");
  EXPECT_EQ(settings_.QueryProperty(6, &out), S_OK) << "the access state answers";
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(out), "untouched");

  Put(6, false);
  entries_.back().text = WytGuiBase::AnsiStr("shown text");
  EXPECT_EQ(settings_.QueryProperty(6, &out), S_FALSE);
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(out), "shown text");
  entries_.back().value = JuxLib::CJuxInteger::FromInt64(42);
  EXPECT_EQ(settings_.QueryProperty(6, &out), S_FALSE);
  EXPECT_EQ(out.ToInteger(), 42) << "the evaluated value wins over the text";
}

}  // namespace

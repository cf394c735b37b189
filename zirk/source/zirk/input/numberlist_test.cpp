#include "input/numberlist.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

std::vector<std::int64_t> Numbers(const JuxLib::CJuxValueArray& list) {
  std::vector<std::int64_t> numbers;
  for (std::uint32_t i = 0; i < list.GetCount(); ++i) numbers.push_back(list[i].ToInteger());
  return numbers;
}

TEST(NumberListTest, SplitsAtUnderscoresAndRefusesWhatIsNoNumber) {
  struct Case {
    const char* text;
    HRESULT result;
    std::vector<std::int64_t> numbers;
  } cases[] = {
      {"", S_OK, {}},           {"3", S_OK, {3}},           {"3_0_12", S_OK, {3, 0, 12}},
      {"-1_07", S_OK, {-1, 7}}, {"3__4", E_INVALIDARG, {}}, {"3_", E_INVALIDARG, {}},
      {"_3", E_INVALIDARG, {}}, {" 3", E_INVALIDARG, {}},   {"3x", E_INVALIDARG, {}},
      {"+3", E_INVALIDARG, {}}, {"-", E_INVALIDARG, {}},    {"2147483648", E_INVALIDARG, {}},
  };
  for (const Case& c : cases) {
    JuxLib::CJuxValueArray list;
    ASSERT_EQ(SplitNumberList("9", list), S_OK);
    EXPECT_EQ(SplitNumberList(c.text, list), c.result) << c.text;
    EXPECT_EQ(Numbers(list), SUCCEEDED(c.result) ? c.numbers : std::vector<std::int64_t>{9})
        << c.text << ": a refused text leaves the list";
  }
}

TEST(NumberListTest, AnIndexTextGivesItsNumbersWithOrWithoutTheFirst) {
  const struct {
    const char* text;
    bool with_first;
    std::int64_t first;
    std::vector<std::int64_t> numbers;
  } cases[] = {
      {"3_0_12", true, 3, {0, 12}},
      {"3_0_12", false, 0, {3, 0, 12}},
      {"3_x_12", false, 0, {3, 0, 12}},
      {"", true, -1, {}},
  };
  for (const auto& c : cases) {
    JuxLib::CJuxValueArray list;
    list.Append(JuxLib::CJuxInteger::FromInt64(99));
    JuxLib::CJuxValue first = JuxLib::CJuxInteger::FromInt64(-1);
    EXPECT_EQ(&SplitNumberList(list, c.text, c.with_first ? &first : nullptr), &list);
    EXPECT_EQ(Numbers(list), c.numbers) << c.text;
    if (c.with_first) {
      EXPECT_EQ(first.ToInteger(), c.first) << c.text;
    }
  }
}

TEST(NumberListTest, JoinsEveryIntegerInDecimal) {
  const std::pair<std::vector<std::int64_t>, const char*> paths[] = {
      {{}, ""}, {{3, 0, 12}, "3_0_12"}, {{-1, 4294967296}, "-1_4294967296"}};
  for (const auto& [numbers, text] : paths) {
    JuxLib::CJuxValueArray list;
    for (std::int64_t n : numbers) list.Append(JuxLib::CJuxInteger::FromInt64(n));
    EXPECT_EQ(JoinNumberList(list), text);
  }
  EXPECT_EQ(JoinNumberList(JuxLib::CJuxValue()), "");
}

}  // namespace

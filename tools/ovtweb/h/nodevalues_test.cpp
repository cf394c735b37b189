#include "h/nodevalues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Stored {
  std::string text;
  bool is_string;
};

// Every slot and the text read back as `expected` says, slots in order.
void ExpectHolds(const NodeValues& values, const std::map<std::uint32_t, Stored>& expected,
                 const Stored& text) {
  std::vector<std::pair<std::uint32_t, Stored>> seen;
  values.ForEach(256, [&](std::uint32_t index, const NodeValues::Value& value) {
    EXPECT_EQ(value.chars[value.length], '\0') << index;
    seen.push_back({index, {std::string(value.View()), value.is_string}});
  });
  ASSERT_EQ(seen.size(), expected.size());
  auto it = expected.begin();
  for (const auto& [index, value] : seen) {
    EXPECT_EQ(index, it->first);
    EXPECT_EQ(value.text, it->second.text) << index;
    EXPECT_EQ(value.is_string, it->second.is_string) << index;
    EXPECT_EQ(values.Get(index).View(), it->second.text) << index;
    ++it;
  }
  EXPECT_EQ(values.GetText().View(), text.text);
  EXPECT_EQ(values.GetText().is_string, text.is_string);
}

// Values set in any order, set again shorter, longer and empty, past the
// inline store and through its growth, read back as last set.
TEST(NodeValuesTest, ValuesReadBackAsLastSetThroughOverwritesAndGrowth) {
  struct Step {
    std::uint32_t index;  // 300: the text
    std::string text;
    bool is_string;
  } steps[] = {
      {7, "seven", true},
      {2, "2", false},
      {300, "text of the node", true},
      {99, "ninety-nine", true},
      {7, "7", false},                    // shorter: in place
      {2, std::string(40, 'b'), true},    // longer: behind the others
      {0, "", true},                      // empty, set
      {255, std::string(70, 'z'), true},  // outgrows the inline bytes
      {300, std::string(90, 't'), false},
      {99, "", true},
      {1, "one", true},
      {3, "three", true},  // a fifth entry: outgrows the inline table
      {255, std::string(600, 'y'), true},
      {2, "b", true},
  };
  NodeValues values;
  std::map<std::uint32_t, Stored> expected;
  Stored text{"", true};
  for (const Step& step : steps) {
    if (step.index == 300) {
      ASSERT_TRUE(values.SetText(step.text, step.is_string));
      text = {step.text, step.is_string};
    } else {
      ASSERT_TRUE(values.Set(step.index, step.text, step.is_string));
      expected[step.index] = {step.text, step.is_string};
    }
    ExpectHolds(values, expected, text);
  }
  EXPECT_TRUE(values.Get(4).IsEmpty());
  EXPECT_TRUE(values.Get(4).is_string);

  int visited = 0;
  values.ForEach(7, [&](std::uint32_t index, const NodeValues::Value&) {
    EXPECT_LT(index, 7u);
    ++visited;
  });
  EXPECT_EQ(visited, 4);
}

// A slot set again and again with ever longer values keeps a block in
// proportion to what it holds, not to all it was ever given.
TEST(NodeValuesTest, RepeatedSetsDoNotGrowTheStoreWithoutBound) {
  NodeValues values;
  ASSERT_TRUE(values.Set(5, "first", true));
  ASSERT_TRUE(values.SetText("text", true));
  for (std::size_t length = 1; length <= 400; ++length) {
    ASSERT_TRUE(values.Set(3, std::string(length, 'a'), true));
    // Behind it again, so that slot 3 is never the last value stored.
    ASSERT_TRUE(values.Set(5, std::string(length, 'b'), true));
  }
  EXPECT_EQ(values.Get(3).View(), std::string(400, 'a'));
  EXPECT_EQ(values.Get(5).View(), std::string(400, 'b'));
  EXPECT_EQ(values.GetText().View(), "text");
  EXPECT_LE(values.GetHeldBytes(), 4 * 810u);
}

TEST(NodeValuesTest, ClearUnsetsEverything) {
  NodeValues values;
  ASSERT_TRUE(values.Set(1, "one", false));
  ASSERT_TRUE(values.SetText("text", false));
  values.Clear();
  ExpectHolds(values, {}, {"", true});
  ASSERT_TRUE(values.Set(1, "again", true));
  ExpectHolds(values, {{1, {"again", true}}}, {"", true});
}

}  // namespace

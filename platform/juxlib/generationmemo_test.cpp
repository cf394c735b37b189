/*
 * Checks a memo whose answers belong to one generation: HoldFor sets the generation and tells
 * whether it changed, FindOrKeep computes on a miss, and Find gives null for a key that is not
 * held. The Memo alias has room for two keys, so three are enough to overflow it.
 */
#include "juxlib/generationmemo.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace JuxLib {
namespace {

using Memo = GenerationMemo<int, int, std::hash<int>, 2>;

TEST(GenerationMemoTest, AnswersHoldForOneGenerationAndABoundedNumberOfKeys) {
  Memo memo;
  int computed = 0;
  const auto square = [&](int key) {
    return memo.FindOrKeep(key, [&] {
      ++computed;
      return key * key;
    });
  };
  EXPECT_TRUE(memo.HoldFor(1)) << "a new memo holds for no generation";
  EXPECT_EQ(square(3), 9);
  EXPECT_EQ(square(3), 9);
  EXPECT_EQ(computed, 1);
  EXPECT_FALSE(memo.HoldFor(1));
  ASSERT_NE(memo.Find(3), nullptr);

  EXPECT_TRUE(memo.HoldFor(2));
  EXPECT_EQ(memo.Find(3), nullptr) << "a new generation drops every answer";

  // Keys 1 and 2 fill the memo, so keeping 3 first drops what is there; key 1 is then gone while 3
  // answers.
  memo.Keep(1, 1);
  memo.Keep(2, 4);
  memo.Keep(3, 9);
  EXPECT_EQ(memo.Find(1), nullptr) << "a full memo starts afresh";
  ASSERT_NE(memo.Find(3), nullptr);
  EXPECT_EQ(*memo.Find(3), 9);
}

TEST(GenerationMemoTest, AComputationMayUseTheMemoItself) {
  Memo memo;
  memo.HoldFor(1);
  // The inner call stores key 2 while key 1 is still being computed, so FindOrKeep has to cope
  // with the memo changing under it.
  const int outer = memo.FindOrKeep(1, [&] { return memo.FindOrKeep(2, [] { return 20; }) + 1; });
  EXPECT_EQ(outer, 21);
  EXPECT_EQ(*memo.Find(1), 21);
  EXPECT_EQ(*memo.Find(2), 20);
}

TEST(GenerationMemoTest, AGenerationMayBeAPair) {
  GenerationMemo<int, int, std::hash<int>, 4, std::pair<int, int>> memo;
  memo.HoldFor({1, 1});
  memo.Keep(1, 1);
  EXPECT_FALSE(memo.HoldFor({1, 1}));
  EXPECT_TRUE(memo.HoldFor({1, 2})) << "either part moving on drops the answers";
  EXPECT_EQ(memo.Find(1), nullptr);
}

}  // namespace
}  // namespace JuxLib

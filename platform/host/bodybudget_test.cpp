/*
 * Exercises a byte budget whose shares take from it, grow and give back on destruction, first on
 * one thread with exact sums, then on four threads against a small limit.
 */
#include "host/bodybudget.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(BodyBudgetTest, SharesTakeAndGiveBackTheBudget) {
  const std::shared_ptr<BodyBudget> budget = BodyBudget::Create(100);
  std::optional<BodyBudget::Share> first = budget->Take(60);
  ASSERT_TRUE(first);
  // 60 + 41 would pass the limit of 100. The refusal must hold nothing back, or the 40 taken next
  // would not fit.
  EXPECT_EQ(budget->Take(41), std::nullopt);
  std::optional<BodyBudget::Share> second = budget->Take(40);
  ASSERT_TRUE(second);
  EXPECT_EQ(budget->InUse(), 100u);
  EXPECT_FALSE(second->Grow(1));
  EXPECT_EQ(second->size(), 40u);

  first.reset();
  EXPECT_EQ(budget->InUse(), 40u);
  EXPECT_TRUE(second->Grow(60));
  // The share of 100 moves, so resetting the emptied optional must not give it back.
  BodyBudget::Share moved = std::move(*second);
  second.reset();
  EXPECT_EQ(budget->InUse(), 100u);
  moved = BodyBudget::Share();
  EXPECT_EQ(budget->InUse(), 0u);
  EXPECT_FALSE(BodyBudget::Share().Grow(1)) << "an empty share has no budget";
}

TEST(BodyBudgetTest, ConcurrentSharesNeverOverdrawIt) {
  const std::shared_ptr<BodyBudget> budget = BodyBudget::Create(1000);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        // A share of 0 grows by 7 until refused.
        std::optional<BodyBudget::Share> share = budget->Take(0);
        while (share && share->Grow(7)) {
          ASSERT_LE(budget->InUse(), 1000u);
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(budget->InUse(), 0u);
}

}  // namespace

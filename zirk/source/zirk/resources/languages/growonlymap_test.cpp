#include "resources/languages/growonlymap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace {

using TextMap = GrowOnlyMap<std::string, int>;

TEST(GrowOnlyMapTest, AMissIsAskedAgainAndAHitFollowsItsOwnMap) {
  auto first = std::make_unique<TextMap>();
  EXPECT_EQ(first->Find(std::string_view("de")), nullptr);
  first->Insert("de", 1);
  ASSERT_NE(first->Find(std::string_view("de")), nullptr) << "a miss is not remembered";
  EXPECT_EQ(*first->Find(std::string_view("de")), 1);
  first.reset();
  // Likely at the address of the first one: its hits must not answer.
  const auto second = std::make_unique<TextMap>();
  EXPECT_EQ(second->Find(std::string_view("de")), nullptr);
  second->Insert("de", 2);
  EXPECT_EQ(*second->Find(std::string_view("de")), 2);
}

TEST(GrowOnlyMapTest, EveryThreadFindsWhatAnyInserted) {
  TextMap map;
  for (int i = 0; i < 20; ++i) map.Insert("k" + std::to_string(i), i);
  std::thread([&] {
    for (int round = 0; round < 2; ++round) {
      for (int i = 0; i < 20; ++i) {
        const int* found = map.Find("k" + std::to_string(i));
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(*found, i) << "more keys than a thread keeps hits";
      }
    }
  }).join();
}

}  // namespace

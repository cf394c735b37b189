/*
 * Checks the cache through its public calls: what counts as the same key, which entry an overflow
 * drops, that a failed make leaves the cache empty, and how the capacity is clamped.
 */
#include "viewtree/tree/valueviewcache.h"

#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxValue;

CJuxValue Text(int n) { return JuxLib::CJuxString::FromCStr(std::to_string(n).c_str()); }

TEST(ValueViewCacheTest, AHitIsTheSameContainerMovedToTheFront) {
  ValueViewCache cache(3);
  VCControlWriter* first = cache.Find(Text(1), "control", "name");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->control_id.View(), "control");
  EXPECT_EQ(first->control_name.View(), "name");
  EXPECT_NE(cache.Find(Text(1), "control", "other"), first) << "the texts count";
  EXPECT_NE(cache.Find(Text(2), "control", "name"), first) << "the object counts";
  EXPECT_EQ(cache.Find(Text(1), "control", "name"), first);
  // Three distinct keys now fill the cache exactly, with object 2 second and the "other" entry
  // last.
  EXPECT_EQ(cache.GetCount(), 3u);
  // The first is the most recent now: the next miss drops the oldest other.
  ASSERT_NE(cache.Find(Text(3), "control", "name"), nullptr);
  // The miss for object 3 dropped the "other" entry, since the hit above had moved this one off
  // the tail.
  EXPECT_EQ(cache.Find(Text(1), "control", "name"), first);
  EXPECT_EQ(cache.GetCount(), 3u);
}

TEST(ValueViewCacheTest, TheSixtyFifthContainerEvictsTheOldest) {
  ValueViewCache cache(ValueViewCache::kMaxCapacity);
  // A mark on the oldest container tells it from one made anew.
  cache.Find(Text(0), "c", "n")->word = 77;
  VCControlWriter* second = cache.Find(Text(1), "c", "n");
  // Objects 0 to 63 fill all 64 places, leaving 0 at the tail.
  for (int n = 2; n < 64; ++n) ASSERT_NE(cache.Find(Text(n), "c", "n"), nullptr);
  EXPECT_EQ(cache.GetCount(), 64u);
  ASSERT_NE(cache.Find(Text(64), "c", "n"), nullptr);
  EXPECT_EQ(cache.GetCount(), 64u);
  // This hit also moves object 1 to the front, so the miss for object 0 below evicts object 2
  // instead.
  EXPECT_EQ(cache.Find(Text(1), "c", "n"), second) << "the second stays";
  // Comparing addresses would prove nothing here, since the allocator may reuse the freed one.
  EXPECT_NE(cache.Find(Text(0), "c", "n")->word, 77u) << "the oldest was made anew";
  EXPECT_EQ(cache.GetCount(), 64u);
}

TEST(ValueViewCacheTest, AContainerThatCannotBeMadeCachesNothing) {
  ValueViewCache cache(2, [] { return static_cast<VCControlWriter*>(nullptr); });
  EXPECT_EQ(cache.Find(Text(1), "c", "n"), nullptr);
  EXPECT_EQ(cache.GetCount(), 0u);
}

TEST(ValueViewCacheTest, TheCapacityIsHeldToItsBounds) {
  EXPECT_EQ(ValueViewCache(0).GetCapacity(), 1u);
  EXPECT_EQ(ValueViewCache(500).GetCapacity(), 64u);
  // Expects an environment that does not set the variable to a number from 1 to 63.
  EXPECT_EQ(ValueViewCache::ConfiguredCapacity(), 64u);
}

}  // namespace

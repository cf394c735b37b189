#include "viewcache/widthshares.h"

#include <gtest/gtest.h>

namespace {

TEST(WidthSharesTest, SharesFollowTheFactorAndKeepTheirSum) {
  struct Case {
    std::uint32_t factor;
    WidthShares before;
    WidthShares after;
  };
  const Case cases[] = {
      {500, {30, 70}, {15, 35}}, {333, {30, 70}, {10, 23}}, {1000, {30, 70}, {30, 70}},
      {0, {30, 70}, {30, 70}},   {999, {50, 50}, {50, 49}}, {250, {1, 99}, {1, 24}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor);
    WidthShares shares = c.before;
    ScaleWidthShares(shares, c.factor);
    EXPECT_EQ(shares.first, c.after.first);
    EXPECT_EQ(shares.second, c.after.second);
  }
}

}  // namespace

#include "generation/pipeline/refreshinterval.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(RefreshIntervalTest, MinutesBecomeMillisecondsHeldToThe32BitRange) {
  using Limits = std::numeric_limits<std::int32_t>;
  const struct {
    double minutes;
    std::int32_t milliseconds;
  } cases[] = {
      {0, 0},
      {1.5, 90000},
      {0.00001, 0},  // 0.6 ms truncates
      {-0.5, -30000},
      {35791.39, 2147483400},
      {35791.4, Limits::max()},  // just beyond 2^31 - 1 ms
      {1e300, Limits::max()},
      {-1e300, Limits::min()},
      {std::numeric_limits<double>::infinity(), Limits::max()},
      {std::nan(""), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RefreshIntervalMilliseconds(c.minutes), c.milliseconds) << c.minutes;
  }
}

}  // namespace

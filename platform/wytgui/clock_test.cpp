/*
 * Checks tick conversion, the agreement of the two tick counters over a real wait, the shape of
 * the time stamp, and the bounds of the pseudo-random numbers.
 */
#include "wytgui/clock.h"

#include "wytgui/random.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using namespace WytGuiBase;

TEST(ClockTest, HighResolutionTicksConvertToUnits) {
  struct Case {
    std::uint64_t ticks;
    std::uint64_t units;
    std::uint64_t expected;
  } cases[] = {
      {1'500'000'000, 1000, 1500}, {999'999, 1000, 0},
      {1'000'000, 1000, 1},        {UINT64_MAX, 1000, UINT64_MAX / 1'000'000},
      {2'000'000'000, 1, 2},
  };
  // 999'999 ticks show the rounding down, and UINT64_MAX shows that the conversion does not
  // overflow on the way.
  for (const Case& c : cases) EXPECT_EQ(GetHighResolutionTime(c.ticks, c.units), c.expected);

  // The millisecond reading first, so that a pause between the two readings
  // cannot shorten the span it sees.
  DWORD start_ms = GetClockTicks();
  std::uint64_t start = GetHighResolutionClockTicks();
  // Busy waiting on real time, about 20 ms.
  while (GetHighResolutionTime(GetHighResolutionClockTicks(start), 1000) < 20) {
  }
  // Allows one millisecond of slack; the unsigned difference stays right if the counter wraps in
  // between.
  EXPECT_GE(GetClockTicks() - start_ms, 19u);
  EXPECT_TRUE(
      std::regex_match(GetUtcTimestamp(), std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")));
}

TEST(RandomTest, StaysWithinInclusiveBounds) {
  bool seen_low = false;
  bool seen_high = false;
  for (int i = 0; i < 1000; ++i) {
    DWORD n = GetPseudoRandomNumberEx(100, 102);
    ASSERT_GE(n, 100u);
    ASSERT_LE(n, 102u);
    seen_low |= n == 100;
    seen_high |= n == 102;
  }
  // With three possible values, 1000 draws that miss a bound mean that the bound is excluded.
  EXPECT_TRUE(seen_low && seen_high);
  EXPECT_EQ(GetPseudoRandomNumberEx(5, 5), 5u);
  // Reversed bounds may give 8 or 9; both halve to 4.
  EXPECT_EQ(GetPseudoRandomNumberEx(9, 8) / 2, 4u);
  // The full range holds 2^32 values, one more than a DWORD can count; the call just has to
  // return.
  GetPseudoRandomNumberEx(0, 0xffffffff);
}

}  // namespace

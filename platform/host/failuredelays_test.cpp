/*
 * Drives FailureDelays with a clock the tests move by hand, so that doubling, expiry, the bound on
 * addresses and the grouping of IPv6 networks are checked without sleeping.
 */
#include "host/failuredelays.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Clock = FailureDelays::Clock;

class FailureDelaysTest : public testing::Test {
 protected:
  // The lambda reads now_, which is declared later; this works because the constructor stores the
  // clock without calling it.
  FailureDelays delays_{100ms, [this] { return now_; }};
  Clock::time_point now_ = Clock::time_point() + 1h;
};

TEST_F(FailureDelaysTest, TheWaitDoublesWithEachFailureUpToSixtyFourTimes) {
  EXPECT_EQ(delays_.Remaining("192.0.2.1"), 0ms);
  const std::chrono::milliseconds expected[] = {100ms,  200ms,  400ms,  800ms,
                                                1600ms, 3200ms, 6400ms, 6400ms};
  for (std::chrono::milliseconds wait : expected) {
    delays_.Failed("192.0.2.1");
    EXPECT_EQ(delays_.Remaining("192.0.2.1"), wait);
    EXPECT_EQ(delays_.Remaining("192.0.2.2"), 0ms) << "other addresses are not held";
  }
  // One microsecond of the wait is left after this step.
  now_ += 6400ms - 1us;
  EXPECT_EQ(delays_.Remaining("192.0.2.1"), 1ms) << "rounded up";
  now_ += 1us;
  EXPECT_EQ(delays_.Remaining("192.0.2.1"), 0ms);
}

TEST_F(FailureDelaysTest, ASuccessOrALongQuietStartsOver) {
  delays_.Failed("::1");
  delays_.Failed("::1");
  delays_.Succeeded("::1");
  EXPECT_EQ(delays_.Remaining("::1"), 0ms);
  delays_.Failed("::1");
  EXPECT_EQ(delays_.Remaining("::1"), 100ms);

  delays_.Failed("::1");
  // The second wait lasts 200 ms, and only a quiet of more than 6400 ms past its end resets the
  // count, hence the extra 1 ms.
  now_ += 200ms + 6400ms + 1ms;
  delays_.Failed("::1");
  EXPECT_EQ(delays_.Remaining("::1"), 100ms);
}

TEST_F(FailureDelaysTest, AddressesAreBounded) {
  // One address more than the bound is added. The steps add up to about 16 ms, less than the 100
  // ms wait, so no wait is over when room is needed.
  for (std::size_t i = 0; i <= FailureDelays::kMaxAddresses; ++i) {
    delays_.Failed("a" + std::to_string(i));
    now_ += 1us;
  }
  EXPECT_EQ(delays_.Remaining("a0"), 0ms) << "the one with the least wait left went";
  EXPECT_GT(delays_.Remaining("a1"), 0ms);
}

TEST_F(FailureDelaysTest, AnIpv6NetworkWaitsAsOne) {
  delays_.Failed("2001:db8:1:2::7");
  EXPECT_EQ(delays_.Remaining("2001:db8:1:2:ffff::1"), 100ms);
  EXPECT_EQ(delays_.Remaining("2001:db8:1:3::7"), 0ms);
  delays_.Failed("::ffff:192.0.2.1");
  EXPECT_EQ(delays_.Remaining("::ffff:192.0.2.2"), 0ms) << "IPv4 counts by address";
}

TEST(FailureDelaysOffTest, NoFirstDelayHoldsNobody) {
  FailureDelays delays(0ms);
  delays.Failed("::1");
  EXPECT_EQ(delays.Remaining("::1"), 0ms);
}

}  // namespace

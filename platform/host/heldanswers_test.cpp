/*
 * Tests HeldAnswers against the real clock. Releases collects what the watcher thread hands back,
 * and the test thread waits on it before checking order, times and count.
 */
#include "host/heldanswers.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = HeldAnswers::Clock;

// Records the connections released, in order, and when.
class Releases {
 public:
  void Release(void* connection) {
    const std::lock_guard lock(mutex_);
    released_.push_back({connection, Clock::now()});
    changed_.notify_all();
  }
  // Waits for `count` releases; generous on a loaded machine.
  std::vector<std::pair<void*, Clock::time_point>> WaitFor(std::size_t count) {
    std::unique_lock lock(mutex_);
    // Returns after 20 seconds even when too few releases came, so callers must check the size.
    changed_.wait_for(lock, 20s, [&] { return released_.size() >= count; });
    return released_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::pair<void*, Clock::time_point>> released_;
};

TEST(HeldAnswersTest, ReleasesEachConnectionWhenItsTimeComes) {
  Releases releases;
  // Declared after `releases`, so it is destroyed first and its watcher has ended before the
  // recorder goes.
  HeldAnswers held([&](void* connection) { releases.Release(connection); });
  int late = 0;
  int soon = 0;
  const Clock::time_point start = Clock::now();
  // The later one is held first, so the second Hold has to cut the watcher's 300 ms wait down to
  // 100 ms.
  ASSERT_TRUE(held.Hold(&late, start + 300ms));
  ASSERT_TRUE(held.Hold(&soon, start + 100ms));
  const auto released = releases.WaitFor(2);
  ASSERT_EQ(released.size(), 2u);
  EXPECT_EQ(released[0].first, &soon);
  EXPECT_EQ(released[1].first, &late);
  // Only lower bounds are checked, as a loaded machine may release late.
  EXPECT_GE(released[0].second, start + 100ms);
  EXPECT_GE(released[1].second, start + 300ms);
}

TEST(HeldAnswersTest, StoppingReleasesAllAndHoldsNoMore) {
  Releases releases;
  HeldAnswers held([&](void* connection) { releases.Release(connection); });
  int first = 0;
  int second = 0;
  // Due in hours, so only Stop can release them within the test.
  ASSERT_TRUE(held.Hold(&first, Clock::now() + 1h));
  ASSERT_TRUE(held.Hold(&second, Clock::now() + 2h));
  held.Stop();
  EXPECT_EQ(releases.WaitFor(2).size(), 2u) << "released at once";
  EXPECT_FALSE(held.Hold(&first, Clock::now()));
}

}  // namespace

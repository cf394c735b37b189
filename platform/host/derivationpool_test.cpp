/*
 * Tests the pool's outcomes and its limits. A gate inside the check keeps the pool's threads busy
 * for as long as a test needs, so that full and free states are reached by waiting for events
 * rather than by timing alone.
 */
#include "host/derivationpool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Result = DerivationPool::Result;

// A check that holds every caller until opened, counting who entered.
class Gate {
 public:
  bool Check(std::string_view password, std::string_view hash) {
    std::unique_lock lock(mutex_);
    ++entered_;
    // One condition variable serves both the checks and the waiting test, so all are woken and
    // each looks at its own condition.
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
    return password == hash;
  }
  void WaitForEntered(int count) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return entered_ >= count; });
  }
  void Open() {
    const std::lock_guard lock(mutex_);
    // The gate is not closed again, so later checks pass straight through.
    open_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int entered_ = 0;
  bool open_ = false;
};

TEST(DerivationPoolTest, ChecksOnItsThreadsAndSaysWhetherThePasswordMatched) {
  std::atomic<int> calls = 0;
  const std::thread::id caller = std::this_thread::get_id();
  DerivationPool pool(
      [&](std::string_view password, std::string_view hash) {
        ++calls;
        EXPECT_NE(std::this_thread::get_id(), caller);
        return password == hash;
      },
      2, 2);
  EXPECT_EQ(pool.Verify("pw", "pw"), Result::kMatch);
  EXPECT_EQ(pool.Verify("pw", "other"), Result::kMismatch);
  EXPECT_EQ(calls, 2);
}

TEST(DerivationPoolTest, RefusesAtOnceWhenAllThreadsAreBusy) {
  // Declared before the pool, so it is destroyed after the pool has joined the threads that use
  // it.
  Gate gate;
  DerivationPool pool([&](std::string_view p, std::string_view h) { return gate.Check(p, h); }, 2,
                      0);
  auto first = std::async(std::launch::async, [&] { return pool.Verify("a", "a"); });
  auto second = std::async(std::launch::async, [&] { return pool.Verify("b", "c"); });
  gate.WaitForEntered(2);
  // Two threads and no queue make a capacity of 2, and both places are taken.
  EXPECT_EQ(pool.Verify("d", "d"), Result::kBusy);
  gate.Open();
  EXPECT_EQ(first.get(), Result::kMatch);
  EXPECT_EQ(second.get(), Result::kMismatch);
  // Both earlier calls have returned and given up their places, so this one is admitted.
  EXPECT_EQ(pool.Verify("d", "d"), Result::kMatch) << "room again";
}

TEST(DerivationPoolTest, ABoundedQueueWaitsAndTheRestIsRefused) {
  Gate gate;
  DerivationPool pool([&](std::string_view p, std::string_view h) { return gate.Check(p, h); }, 1,
                      1);
  auto running = std::async(std::launch::async, [&] { return pool.Verify("a", "a"); });
  gate.WaitForEntered(1);
  // One of the next two waits in the queue; the other finds it full.
  std::vector<std::future<Result>> more;
  for (int i = 0; i < 2; ++i) {
    more.push_back(std::async(std::launch::async, [&] { return pool.Verify("q", "q"); }));
  }
  // While the gate is shut, an admitted call cannot finish, so a future that is ready must be a
  // refusal.
  const auto busy = [&] {
    for (std::future<Result>& result : more) {
      if (result.wait_for(std::chrono::milliseconds(50)) == std::future_status::ready) {
        return true;
      }
    }
    return false;
  };
  // The gate has to stay shut until the refusal is seen; opened sooner, it could free a place and
  // let both calls in.
  while (!busy()) {
  }
  gate.Open();
  EXPECT_EQ(running.get(), Result::kMatch);
  int refused = 0;
  for (std::future<Result>& result : more) {
    const Result outcome = result.get();
    EXPECT_NE(outcome, Result::kMismatch);
    refused += outcome == Result::kBusy;
  }
  // One running and one queued make the capacity of 2, so exactly one of the three calls is turned
  // away.
  EXPECT_EQ(refused, 1);
}

}  // namespace

#include "h/lazystatic.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <latch>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct Counted {
  Counted() { ++built; }
  static inline std::atomic<int> built{0};
};

// Announces its end on stderr, for the unload order.
struct Announced {
  explicit Announced(const char* name) : name(name) {}
  ~Announced() { std::fprintf(stderr, "%s destroyed\n", name); }
  const char* name;
};

Counted& GetCounted() {
  return LazyStatic(OVTZIRK_LOCK_SITE("GetCounted"), [] {
    std::this_thread::sleep_for(5ms);  // keeps the others racing into the lock
    return Counted();
  });
}

Announced& GetInner() {
  return LazyStatic(OVTZIRK_LOCK_SITE("GetInner"), [] { return Announced("inner"); });
}

Announced& GetOuter() {
  return LazyStatic(OVTZIRK_LOCK_SITE("GetOuter"), [] {
    GetInner();  // a creation that calls another getter
    return Announced("outer");
  });
}

TEST(LazyStaticTest, RacingThreadsCreateTheObjectOnce) {
  constexpr int kThreads = 8;
  std::latch start(kThreads);
  std::vector<Counted*> seen(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      start.arrive_and_wait();
      seen[i] = &GetCounted();
    });
  }
  for (std::thread& thread : threads) thread.join();

  EXPECT_EQ(Counted::built, 1);
  EXPECT_EQ(std::set<Counted*>(seen.begin(), seen.end()).size(), 1u);

  // Once published, a getter takes no lock.
  const WytGuiBase::LockSiteStatistics* site =
      WytGuiBase::GetLazyStaticLock().GetInfo().FindLockSiteStatistics(
          "OVTZIRK@1.1001 (GetCounted)");
  ASSERT_NE(site, nullptr);
  const std::uint64_t holds = site->hold_count;
  EXPECT_GE(holds, 1u);
  EXPECT_EQ(&GetCounted(), seen[0]);
  EXPECT_EQ(site->hold_count, holds);
}

TEST(LazyStaticTest, CreationMayCallAnotherGetterAndUnloadDestroysInReverseOrder) {
  EXPECT_EXIT(
      {
        GetOuter();
        std::exit(GetInner().name == std::string("inner") ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "outer destroyed\ninner destroyed");
}

TEST(LazyStaticTest, GettersOfOneTypeKeepObjectsOfTheirOwn) {
  const int& limit = LazyStatic(OVTZIRK_LOCK_SITE("GetCacheLimit_AppView"), [] { return 10; });
  const int& depth = LazyStatic(OVTZIRK_LOCK_SITE("GetMaxStackDepth"), [] { return 135; });
  EXPECT_EQ(limit, 10);
  EXPECT_EQ(depth, 135);
}

}  // namespace

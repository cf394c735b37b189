/*
 * Exercises the timed lock through its outputs: statistics in LockInfo, telemetry events caught by
 * a recorder, and records in an event log file. The fixture points the log into its own directory
 * and restores changed thresholds after a test. Contention is made with a second thread; hold
 * times come from real sleeps where a lower bound is enough and from a fake clock where the exact
 * length matters. The last test looks at the registry of names instead.
 */
#include "wytgui/timedlock.h"

#include "wytgui/testing/fakeclock.h"
#include "wytgui/testing/lockeventrecorder.h"
#include "wytgui/testing/tempenvtest.h"
#include "wytgui/timingregistry.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <thread>

namespace {

using namespace WytGuiBase;
using namespace std::chrono_literals;
using Event = LockEventRecorder::Event;
using Json = nlohmann::ordered_json;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

class TimedLockTest : public TempEnvTest {
 protected:
  void SetUp() override {
    TempEnvTest::SetUp();
    SetSetting("OVT_EVENTLOG", (Dir() / "events.jsonl").string());
  }
  void TearDown() override {
    for (auto [threshold, ms] : saved_thresholds_) LockInfo::SetThresholdForTesting(threshold, ms);
    TempEnvTest::TearDown();
  }

  void LowerThreshold(LockThreshold threshold, std::uint64_t ms) {
    // The old value is read before the change, as thresholds are shared by all locks and would
    // otherwise carry over into later tests.
    saved_thresholds_.emplace_back(threshold, LockInfo::GetThreshold(threshold));
    LockInfo::SetThresholdForTesting(threshold, ms);
  }

  std::vector<Json> ReadEventLog() const {
    std::vector<Json> records;
    // A file that does not exist gives an empty list, which the checks for no report rely on.
    std::ifstream in(Dir() / "events.jsonl");
    for (std::string line; std::getline(in, line);) records.push_back(Json::parse(line));
    return records;
  }

  // Holds `lock` at `holder_site` for at least `hold` while a second thread
  // waits for it at `waiter_site`.
  static void Contend(TimedCriticalSection& lock, LockEventRecorder& recorder,
                      const char* holder_site, const char* waiter_site,
                      std::chrono::milliseconds hold = 0ms) {
    recorder.Contend(
        [&](auto while_held) {
          TimedLock held(lock, holder_site);
          while_held();
          // Sleeps with the lock still taken; `held` lets go only when the lambda ends.
          std::this_thread::sleep_for(hold);
        },
        [&] { TimedLock taken(lock, waiter_site); });
  }

 private:
  std::vector<std::pair<LockThreshold, std::uint64_t>> saved_thresholds_;
};

TEST_F(TimedLockTest, NestedEntryOnlyCountsAndTheOuterLeaveMeasuresTheHold) {
  TimedCriticalSection lock("ThemesCacheLock");
  lock.Enter("GetCachedFile");
  lock.Enter("PutCachedFile");
  lock.Leave();
  // The inner leave takes the count from 2 to 1 and ends no hold.
  EXPECT_EQ(lock.GetInfo().GetHoldCount(), 0u);
  EXPECT_EQ(lock.GetHolderSite(), "GetCachedFile");
  lock.Leave();

  EXPECT_EQ(lock.GetInfo().GetHoldCount(), 1u);
  EXPECT_EQ(lock.GetInfo().GetWaitCount(), 0u);
  const LockSiteStatistics* site = lock.GetInfo().FindLockSiteStatistics("GetCachedFile");
  ASSERT_NE(site, nullptr);
  EXPECT_EQ(site->hold_count, 1u);
  // With a single hold, the site's ticks and the lock's total must be the same number.
  EXPECT_EQ(site->hold_ticks, lock.GetInfo().GetHoldTicks());
  EXPECT_EQ(lock.GetInfo().FindLockSiteStatistics("PutCachedFile"), nullptr);
}

TEST_F(TimedLockTest, ContendedEntryReportsWaitThenAcquiredWithTheReleasersSite) {
  LockEventRecorder recorder;
  TimedCriticalSection lock("ThemesCacheLock");
  Contend(lock, recorder, "PutCachedFile", "GetCachedFile");

  std::vector<Event> events = recorder.GetEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], (Event{1, {"ThemesCacheLock", "GetCachedFile"}, std::nullopt}));
  EXPECT_EQ(events[1].kind, 2);
  // The third text is the site that held the lock until now, read before the new holder's site
  // replaces it.
  EXPECT_THAT(events[1].texts, ElementsAre("ThemesCacheLock", "GetCachedFile", "PutCachedFile"));
  EXPECT_TRUE(events[1].hold_ms.has_value());

  const LockInfo& info = lock.GetInfo();
  EXPECT_EQ(info.GetWaitCount(), 1u);
  // Both threads' holds count, but only the second thread had to wait.
  EXPECT_EQ(info.GetHoldCount(), 2u);
  EXPECT_EQ(info.FindLockSiteStatistics("GetCachedFile")->wait_count, 1u);
  EXPECT_EQ(info.FindLockSiteStatistics("GetCachedFile")->wait_ticks, info.GetWaitTicks());
  EXPECT_EQ(info.FindLockSiteStatistics("PutCachedFile")->wait_count, 0u);
}

TEST_F(TimedLockTest, UncontendedEntrySendsNoTelemetry) {
  LockEventRecorder recorder;
  TimedCriticalSection lock("ThemesCacheLock");
  { TimedLock held(lock, "GetCachedFile"); }
  EXPECT_TRUE(recorder.GetEvents().empty());
}

TEST_F(TimedLockTest, HoldPastItsThresholdIsReportedOnceAfterTheLockIsFree) {
  LowerThreshold(LockThreshold::kLong, 2);
  struct Case {
    const char* site;
    const char* reported_site;
  };
  // An empty site has no statistics entry, and the report then names it "Unknown".
  for (const Case& c : {Case{"PrepareDispatcher", "PrepareDispatcher"}, Case{"", "Unknown"}}) {
    SCOPED_TRACE(c.reported_site);
    // ReadEventLog returns the whole file, so the record of the previous round must go first.
    std::filesystem::remove(Dir() / "events.jsonl");
    TimedCriticalSection lock("ForeignStringCacheLock");
    {
      // The inner entry asks for the default short class, but the outer kLong threshold of 2 ms
      // applies to the whole hold, which the 20 ms sleep exceeds.
      TimedLock outer(lock, c.site, LockThreshold::kLong);
      { TimedLock inner(lock, "Inner"); }
      std::this_thread::sleep_for(20ms);
    }

    std::vector<Json> records = ReadEventLog();
    ASSERT_EQ(records.size(), 1u);
    const Json& record = records[0];
    const Json event = {{"source", "WYTGUI"},
                        {"id", 500},
                        {"type", 2},
                        {"category", 7},
                        {"text", "Lock duration exceeded threshold"}};
    for (const auto& [key, value] : event.items()) EXPECT_EQ(record[key], value) << key;
    const Json& attributes = record["attributes"];
    // Collected in sequence, since ordered_json keeps the attributes in the order of the file.
    std::vector<std::string> keys;
    for (const auto& [key, value] : attributes.items()) keys.push_back(key);
    EXPECT_THAT(keys, ElementsAre("lockname", "locksite", "calltime_ms", "threshold_ms"));
    EXPECT_EQ(attributes["lockname"], "ForeignStringCacheLock");
    EXPECT_EQ(attributes["locksite"], c.reported_site);
    EXPECT_EQ(attributes["threshold_ms"], 2);
    EXPECT_GT(attributes["calltime_ms"].get<std::int64_t>(), 2);
    EXPECT_EQ(attributes["calltime_ms"], lock.GetLastHoldTime());
  }
}

// The check counts whole milliseconds: a hold reaches its threshold until it
// is a full millisecond longer.
TEST_F(TimedLockTest, HoldOfExactlyTheThresholdIsNotReported) {
  LowerThreshold(LockThreshold::kShort, 5);
  FakeClock clock;
  // A hold of 5.999999 ms counts as 5 whole milliseconds, and 5 is not above 5; at 6 ms the report
  // is due.
  struct Case {
    std::chrono::nanoseconds hold;
    std::uint64_t hold_ms;
    bool reported;
  } cases[] = {
      {5ms, 5, false},
      {5ms + 999'999ns, 5, false},
      {6ms, 6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hold.count());
    std::filesystem::remove(Dir() / "events.jsonl");
    TimedCriticalSection lock("ThemesCacheLock");
    {
      TimedLock held(lock, "GetCachedFile");
      clock.Advance(c.hold);
    }
    EXPECT_EQ(lock.GetLastHoldTime(), c.hold_ms);
    // Ticks are nanoseconds here, and the test moves the clock by Advance alone, so the count is
    // exact.
    EXPECT_EQ(lock.GetInfo().GetHoldTicks(), static_cast<std::uint64_t>(c.hold.count()));
    const std::vector<Json> records = ReadEventLog();
    ASSERT_EQ(records.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_EQ(records[0]["attributes"]["calltime_ms"], c.hold_ms);
    }
  }
}

TEST_F(TimedLockTest, UntimedLockKeepsNoStatisticsAndChecksNoHoldButReportsWaits) {
  // A 10 ms hold would exceed this threshold if the lock were timed, so the empty log at the end
  // means something.
  LowerThreshold(LockThreshold::kShort, 1);
  LockEventRecorder recorder;
  TimedCriticalSection lock("Untimed", false);
  Contend(lock, recorder, "Holder", "Waiter", 10ms);

  std::vector<Event> events = recorder.GetEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, 1);
  EXPECT_EQ(events[1].kind, 2);
  // EndHold measures an untimed hold as well, so the waiter still learns how long the holder had
  // the lock.
  EXPECT_GT(events[1].hold_ms.value_or(0), 1u);
  EXPECT_EQ(lock.GetInfo().GetWaitCount(), 0u);
  EXPECT_EQ(lock.GetInfo().GetHoldCount(), 0u);
  EXPECT_EQ(lock.GetInfo().FindLockSiteStatistics("Holder"), nullptr);
  EXPECT_TRUE(ReadEventLog().empty());
}

TEST_F(TimedLockTest, LeavingALockNotHeldStops) {
  TimedCriticalSection lock("Lonely");
  // Nobody holds the lock, so the stored owner 0 is not this thread's id; the second check has an
  // owner but leaves from another thread. EXPECT_DEATH runs its statement in a child process, so
  // this one goes on.
  EXPECT_DEATH(lock.Leave(), "TimedCriticalSection::Leave: Lonely: not held by the calling thread");
  TimedLock held(lock, "Main");
  EXPECT_DEATH(std::thread([&] { lock.Leave(); }).join(), "Lonely: not held by the calling thread");
}

TEST(TimingRegistryTest, LocksAreListedWhileTheyLive) {
  {
    TimedCriticalSection named("AsyncJobPool");
    TimedCriticalSection unnamed("");
    // Contains rather than an exact list, because other locks may be registered in the process.
    EXPECT_THAT(GetTimingDataNames(), Contains("AsyncJobPool"));
    EXPECT_THAT(GetTimingDataNames(), Contains("Unknown"));
  }
  EXPECT_THAT(GetTimingDataNames(), Not(Contains("AsyncJobPool")));
}

}  // namespace

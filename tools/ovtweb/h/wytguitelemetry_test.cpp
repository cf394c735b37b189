// The lock sink against the recording telemetry library. Each test runs in
// its own process (CTest), so each registers the module afresh.
#include "h/wytguitelemetry.h"

#include "h/csguard.h"
#include "h/testdata/telemetryjournal.h"
#include "wytgui/testing/lockeventrecorder.h"
#include "wytgui/timedlock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using nlohmann::json;

// Hands every report to the telemetry sink, then to the recorder, which
// lets a test contend for a lock without sleeping.
class ForwardingRecorder : public LockEventRecorder {
 public:
  // Forwarding comes first, so the telemetry event is already sent when the recorder learns of the
  // report.
  void ReportLockWait(std::string_view lock_name, std::string_view site) override {
    GetWYTGUILockEventSink().ReportLockWait(lock_name, site);
    LockEventRecorder::ReportLockWait(lock_name, site);
  }
  void ReportLockAcquired(std::string_view lock_name, std::string_view site) override {
    GetWYTGUILockEventSink().ReportLockAcquired(lock_name, site);
    LockEventRecorder::ReportLockAcquired(lock_name, site);
  }
  // This overload adds the holder's site and hold time, which the sink sends as third and fourth
  // parameters.
  void ReportLockAcquired(std::string_view lock_name, std::string_view site,
                          std::string_view holder_site, std::uint64_t hold_ms) override {
    GetWYTGUILockEventSink().ReportLockAcquired(lock_name, site, holder_site, hold_ms);
    LockEventRecorder::ReportLockAcquired(lock_name, site, holder_site, hold_ms);
  }
};

class WytGuiTelemetryTest : public ::testing::Test {
 protected:
  // The kind and parameters of every lock event sent to the module.
  std::vector<json> LockEvents() const {
    // Reduces each journal line to a pair of kind and parameters, after checking the fields that
    // all lock events share. GetWYTGUITelemetryModule registers the module on its first call, so
    // this must not run before a check that nothing is registered.
    std::vector<json> events;
    for (const json& line : journal_.Lines("APMEventParam")) {
      EXPECT_EQ(line["module"], GetWYTGUITelemetryModule().Id());
      EXPECT_EQ(line["event"], 100);
      EXPECT_EQ(line["level"], 60);
      events.push_back({line["kind"], line["params"]});
    }
    return events;
  }

  TelemetryJournal journal_;
};

TEST_F(WytGuiTelemetryTest, RegistersTheModuleAndItsEventOnTheFirstReport) {
  ForwardingRecorder recorder;
  // Read before any call to GetWYTGUITelemetryModule, which would itself register the module and
  // fill the journal.
  EXPECT_TRUE(journal_.Lines().empty()) << "installing the sink registers nothing";

  recorder.ReportLockWait("ThemesCacheLock", "GetTheme");
  const auto modules = journal_.Lines("APMRegisterModule");
  ASSERT_EQ(modules.size(), 1u);
  EXPECT_EQ(modules[0]["title"], "WYTGUI");
  EXPECT_NE(GetWYTGUITelemetryModule().Id(), 0u);
  // The identity that the registration returned is the one later events carry.
  EXPECT_EQ(modules[0]["result"], GetWYTGUITelemetryModule().Id());

  const auto events = journal_.Lines("APMModuleRegisterEvent");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["module"], GetWYTGUITelemetryModule().Id());
  EXPECT_EQ(events[0]["event"], 100);
  EXPECT_EQ(LockEvents(), std::vector<json>({{1, {"ThemesCacheLock", "GetTheme"}}}));
}

TEST_F(WytGuiTelemetryTest, ContendedNamedSectionSendsWaitAndAcquired) {
  ForwardingRecorder recorder;
  WytGuiBase::NamedCriticalSection section("WSTraceRegister");
  // The first body holds the section while the second one waits for it. The holder entered a free
  // section and so adds no events, which leaves one wait and one acquisition, both for
  // "WSTraceAdd"; the named section's report does not say who held it.
  recorder.Contend(
      [&](auto while_held) {
        auto guard = CriticalSectionGuard::Enter(section, "WSTraceInit");
        while_held();
      },
      [&] { auto guard = CriticalSectionGuard::Enter(section, "WSTraceAdd"); });

  EXPECT_EQ(LockEvents(), std::vector<json>({
                              {1, {"WSTraceRegister", "WSTraceAdd"}},
                              {2, {"WSTraceRegister", "WSTraceAdd"}},
                          }));
}

TEST_F(WytGuiTelemetryTest, ContendedTimedLockSendsTheReleasingHolder) {
  ForwardingRecorder recorder;
  WytGuiBase::TimedCriticalSection lock("ThemesCacheLock");
  recorder.Contend(
      [&](auto while_held) {
        // Entered before while_held and left after it, so that the other body finds the lock busy
        // and "LoadThemes" is the site that releases it.
        lock.Enter("LoadThemes");
        while_held();
        lock.Leave();
      },
      [&] {
        lock.Enter("GetTheme");
        lock.Leave();
      });

  const auto events = LockEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], json({1, {"ThemesCacheLock", "GetTheme"}}));
  const json& acquired = events[1];
  EXPECT_EQ(acquired[0], 2);
  // Lock name, waiting site, holder's site and hold time; the time varies between runs, so only
  // its type is checked.
  ASSERT_EQ(acquired[1].size(), 4u);
  EXPECT_EQ(json({acquired[1][0], acquired[1][1], acquired[1][2]}),
            json({"ThemesCacheLock", "GetTheme", "LoadThemes"}));
  EXPECT_TRUE(acquired[1][3].is_number_integer());
}

}  // namespace

// The page data's lazy statics are entered at the lock sites named after the
// statics they build, with the unknown threshold class. While a test runs,
// every hold lasts a second (each clock reading moves the clock) and the four
// classes have thresholds of 1 to 4 ms, so each first use is reported to the
// event log with its site and the threshold of its class.
#include "h/elementcache.h"
#include "h/pagedatadump.h"
#include "wytgui/lockinfo.h"
#include "wytgui/testing/fakeclock.h"
#include "wytgui/testing/tempenvtest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using WytGuiBase::LockInfo;
using WytGuiBase::LockThreshold;

constexpr std::pair<LockThreshold, std::int64_t> kThresholds[] = {
    {LockThreshold::kShort, 1},
    {LockThreshold::kMedium, 2},
    {LockThreshold::kLong, 3},
    {LockThreshold::kUnknown, 4},
};

class PageDataLazyStaticTest : public TempEnvTest {
 protected:
  void SetUp() override {
    TempEnvTest::SetUp();
    SetSetting("OVT_EVENTLOG", (Dir() / "events.jsonl").string());
    for (auto [threshold, ms] : kThresholds) {
      saved_.emplace_back(threshold, LockInfo::GetThreshold(threshold));
      LockInfo::SetThresholdForTesting(threshold, ms);
    }
  }
  void TearDown() override {
    for (auto [threshold, ms] : saved_) LockInfo::SetThresholdForTesting(threshold, ms);
    TempEnvTest::TearDown();
  }

  // The threshold reported for each site of the lazy-static lock.
  std::map<std::string, std::int64_t> ReportedThresholds() const {
    std::map<std::string, std::int64_t> thresholds;
    std::ifstream in(Dir() / "events.jsonl");
    for (std::string line; std::getline(in, line);) {
      const nlohmann::json attributes = nlohmann::json::parse(line)["attributes"];
      if (attributes["lockname"] != "LazyStaticLock") continue;
      thresholds[attributes["locksite"]] = attributes["threshold_ms"];
    }
    return thresholds;
  }

  FakeClock clock_{1s};

 private:
  std::vector<std::pair<LockThreshold, std::uint64_t>> saved_;
};

TEST_F(PageDataLazyStaticTest, SitesAreNamedAfterTheirStaticsWithTheUnknownClass) {
  GetElementCache();
  GetPageDataDump();
  const std::map<std::string, std::int64_t> thresholds = ReportedThresholds();
  for (const char* site : {"ElementCache s_cache", "bool s_active"}) {
    const auto reported = thresholds.find(site);
    ASSERT_NE(reported, thresholds.end()) << site;
    EXPECT_EQ(reported->second, 4) << site << ": the unknown class";
  }
}

}  // namespace

#include "wytgui/eventlog.h"

#include "wytgui/testing/tempenvtest.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <thread>

namespace {

using WytGuiBase::EventAttributes;
using WytGuiBase::ReportEventA;

class EventLogTest : public TempEnvTest {
 protected:
  std::vector<nlohmann::json> Records() {
    std::vector<nlohmann::json> records;
    std::ifstream in(LogPath());
    for (std::string line; std::getline(in, line);) records.push_back(nlohmann::json::parse(line));
    return records;
  }

  std::string LogPath() const { return (Dir() / "events.jsonl").string(); }
};

TEST_F(EventLogTest, OneParsableLinePerEventWithHostileText) {
  SetSetting("OVT_EVENTLOG", LogPath());
  const std::string hostile = "say \"hi\"\n{\"forged\":true}\\\x01\x1f\t";
  EventAttributes attributes = {{"lockname", std::string("Async\"Pool")},
                                {"calltime_ms", std::int64_t{1200}},
                                {hostile, hostile}};
  ASSERT_EQ(ReportEventA("WYTGUI", 500, "Lock duration exceeded threshold", attributes, 2, 7),
            S_OK);
  ASSERT_EQ(ReportEventA("WYTGUI", 501, hostile + "\xff", {}, 1, 5), S_OK);

  std::vector<nlohmann::json> records = Records();
  ASSERT_EQ(records.size(), 2u);
  const nlohmann::json& lock = records[0];
  EXPECT_EQ(lock["source"], "WYTGUI");
  EXPECT_EQ(lock["id"], 500);
  EXPECT_EQ(lock["type"], 2);
  EXPECT_EQ(lock["category"], 7);
  EXPECT_EQ(lock["text"], "Lock duration exceeded threshold");
  EXPECT_EQ(lock["attributes"]["lockname"], "Async\"Pool");
  EXPECT_EQ(lock["attributes"]["calltime_ms"], 1200);
  EXPECT_EQ(lock["attributes"][hostile], hostile);
  EXPECT_EQ(lock["attributes"].size(), 3u);
  EXPECT_TRUE(lock["time"].get<std::string>().ends_with("Z"));
  EXPECT_EQ(records[1]["text"], hostile + "\xEF\xBF\xBD");
  EXPECT_TRUE(records[1]["attributes"].empty());
}

TEST_F(EventLogTest, ConcurrentReportsKeepLinesWhole) {
  SetSetting("OVT_EVENTLOG", LogPath());
  const std::string text(3000, 'x');
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i) ReportEventA("test", t, text, {}, 0, 0);
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::vector<nlohmann::json> records = Records();
  EXPECT_EQ(records.size(), 200u);
}

TEST_F(EventLogTest, UnsetKeepsNothingAndBadPathFails) {
  SetSetting("OVT_EVENTLOG", std::nullopt);
  EXPECT_EQ(ReportEventA("test", 1, "nowhere", {}, 0, 0), S_OK);
  SetSetting("OVT_EVENTLOG", (Dir() / "missing" / "events.jsonl").string());
  EXPECT_EQ(ReportEventA("test", 1, "text", {}, 0, 0), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
}

}  // namespace

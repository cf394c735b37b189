/*
 * Checks the event log by reporting events into a temporary file and reading its lines back as
 * JSON. The fixture points the setting at that file and removes it before and after each test. The
 * setting is cached, so each change to the environment is followed by a reset of the cache.
 */
#include "juxlib/eventlog.h"

#include "h/juxvaluearray.h"
#include "wytgui/env.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace JuxLib {
namespace {

class EventLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's file.
    path_ = std::filesystem::path(::testing::TempDir()) /
            ("kernelevents-" + std::to_string(::getpid()) + ".log");
    std::filesystem::remove(path_);
    setenv("OVT_KERNEL_EVENTLOG", path_.c_str(), 1);
    WytGuiBase::ResetEnvForTesting();
  }
  void TearDown() override {
    unsetenv("OVT_KERNEL_EVENTLOG");
    WytGuiBase::ResetEnvForTesting();
    std::filesystem::remove(path_);
  }

  // A line that is not complete JSON makes the parser throw, which fails the test; a missing file
  // gives no records.
  std::vector<nlohmann::json> Records() const {
    std::vector<nlohmann::json> records;
    std::ifstream in(path_);
    for (std::string line; std::getline(in, line);) records.push_back(nlohmann::json::parse(line));
    return records;
  }

  std::filesystem::path path_;
};

TEST_F(EventLogTest, WritesOneRecordPerEvent) {
  CJuxDictionary details = CJuxDictionary::Create();
  ASSERT_EQ(details.SetEntryValue("error", CJuxString::FromCStr("text \"quoted\"\n")), S_OK);
  CJuxValueArray users;
  ASSERT_EQ(S_OK, users.Append(CJuxInteger::FromInt64(1)));
  ASSERT_EQ(S_OK, users.Append(CJuxInteger::FromInt64(2)));
  // Two values under one key, to be read back as a list; the integers 1 and 2 return as the texts
  // "1" and "2".
  ASSERT_EQ(details.SetEntry("user", users), S_OK);

  ASSERT_EQ(CJuxRuntime::ReportEventA("Quorvane Vexil OVTZIRK@1.1001", "OVTZIRK", 106, "limit",
                                      details, 0, 5),
            S_OK);
  // The byte 0xff never occurs in UTF-8, so it must come back as the three bytes of U+FFFD. The
  // blank value is no dictionary, so the details must be empty.
  ASSERT_EQ(CJuxRuntime::ReportEventA("source", "OVTKNAV", 101, "bad \xff byte", CJuxValue(), 2, 5),
            S_OK);

  const std::vector<nlohmann::json> records = Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]["source"], "Quorvane Vexil OVTZIRK@1.1001");
  EXPECT_EQ(records[0]["component"], "OVTZIRK");
  EXPECT_EQ(records[0]["id"], 106);
  EXPECT_EQ(records[0]["type"], 0);
  EXPECT_EQ(records[0]["category"], 5);
  EXPECT_EQ(records[0]["message"], "limit");
  EXPECT_EQ(records[0]["details"]["error"], "text \"quoted\"\n");
  EXPECT_EQ(records[0]["details"]["user"], nlohmann::json::array({"1", "2"}));
  EXPECT_TRUE(records[1]["details"].empty());
  EXPECT_EQ(records[1]["message"], "bad \xef\xbf\xbd byte");
}

TEST_F(EventLogTest, NothingKeptWithoutTheSetting) {
  // SetUp has just set the variable, so it is taken away again and the cache reset before the
  // event is reported.
  unsetenv("OVT_KERNEL_EVENTLOG");
  WytGuiBase::ResetEnvForTesting();
  EXPECT_EQ(CJuxRuntime::ReportEventA("s", "c", 1, "m", CJuxValue(), 0, 5), S_OK);
  EXPECT_FALSE(std::filesystem::exists(path_));
}

}  // namespace
}  // namespace JuxLib

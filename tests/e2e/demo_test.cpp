// The demo over real HTTP: ovthost as "make demo" runs it (demo.conf: the
// demo model, every request of this machine signed in as anna), on a free
// port, with the kernel's event log in a file of the test.
#include "host/testing/fetch.h"
#include "host/testing/hostprocess.h"
#include "statesvc/testing/strictjson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kBrowser = "User-Agent: Mozilla/5.0 (X11; Linux x86_64) Firefox/133.0";
constexpr const char* kIdle = "JUX.1.2000.1.130";
constexpr const char* kVisits = "JUX.1.2000.1.131";

bool HasHeader(const FetchReply& reply, const std::string& name) {
  return reply.headers.find("\r\n" + name + ":") != std::string::npos;
}

class DemoE2ETest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder_);
    setenv("OVT_KERNEL_EVENTLOG", event_log_.c_str(), 1);
    host_.emplace(std::vector<std::string>{"--config", OVT_SOURCE_DIR "/platform/host/demo.conf",
                                           "--port", "0"});
    unsetenv("OVT_KERNEL_EVENTLOG");
    const std::optional<std::string> base = host_->BaseUrl();
    ASSERT_TRUE(base) << "ovthost did not start";
    url_ = *base + "/ovt";
  }
  void TearDown() override {
    host_.reset();
    fs::remove_all(folder_);
  }

  // The request with `query` and `headers`; JSON answers are kept for the
  // strict check.
  FetchReply Ask(const std::string& query, std::vector<std::string> headers = {}) {
    const std::optional<FetchReply> reply = Fetch(url_ + "?" + query, headers);
    EXPECT_TRUE(reply) << query;
    if (!reply) return {};
    if (reply->headers.find("application/json") != std::string::npos && !reply->body.empty()) {
      json_answers_.push_back(reply->body);
    }
    return *reply;
  }

  std::vector<nlohmann::json> Events(int id) const {
    std::vector<nlohmann::json> found;
    std::ifstream in(event_log_);
    for (std::string line; std::getline(in, line);) {
      const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
      if (!record.is_discarded() && record.value("id", 0) == id) found.push_back(record);
    }
    return found;
  }

  fs::path folder_ = fs::path(::testing::TempDir()) / ("demo-e2e-" + std::to_string(::getpid()));
  fs::path event_log_ = folder_ / "events.log";
  std::optional<HostProcess> host_;
  std::string url_;
  std::vector<std::string> json_answers_;
};

TEST_F(DemoE2ETest, APageLoadCarriesTheSecurityHeadersAndIsNotStored) {
  const FetchReply reply = Ask(std::string("ax=") + kIdle);
  EXPECT_EQ(reply.status, 200) << reply.body;
  EXPECT_TRUE(HasHeader(reply, "Content-Security-Policy")) << reply.headers;
  EXPECT_TRUE(HasHeader(reply, "X-XSS-Protection")) << reply.headers;
  EXPECT_NE(reply.headers.find("Cache-Control: no-store"), std::string::npos) << reply.headers;
}

TEST_F(DemoE2ETest, AScriptedRequestWithoutAnApplicationIsABadRequest) {
  const FetchReply reply = Ask("xhr=1");
  EXPECT_EQ(reply.status, 400);
  EXPECT_NE(reply.headers.find("400 Bad Request"), std::string::npos) << reply.headers;
}

TEST_F(DemoE2ETest, ABrowserFromAForeignOriginIsRefusedAndLogged) {
  const FetchReply reply =
      Ask(std::string("xhr=1&ax=") + kVisits, {kBrowser, "Origin: https://elsewhere.example"});
  EXPECT_EQ(reply.status, 400);
  EXPECT_EQ(Events(104).size(), 1u) << "the CSRF refusal";
  // The same browser on the server's own origin passes.
  const std::string own = url_.substr(0, url_.find("/ovt"));
  EXPECT_EQ(Ask(std::string("xhr=1&ax=") + kIdle, {kBrowser, "Origin: " + own}).status, 200);
}

TEST_F(DemoE2ETest, DiscardingWithoutABackupAnswersEmpty) {
  const FetchReply reply = Ask(std::string("xhr=1&op=x&ax=") + kIdle);
  EXPECT_EQ(reply.status, 200);
  EXPECT_TRUE(reply.body.empty()) << reply.body;
}

TEST_F(DemoE2ETest, AClientOfAnotherStateGets428WithTheServersState) {
  const FetchReply reply =
      Ask(std::string("xhr=1&ax=") + kIdle,
          {"X-OVT-ACTIVESTATEID: old-state", "X-OVT-REQUIREDSTATEID: old-state"});
  EXPECT_EQ(reply.status, 428) << reply.body;
  EXPECT_NE(reply.headers.find("X-OVT-ACTIVESTATEID: demo-state-1"), std::string::npos)
      << reply.headers;
  // The demo's own state passes.
  EXPECT_EQ(Ask(std::string("xhr=1&ax=") + kIdle,
                {"X-OVT-ACTIVESTATEID: demo-state-1", "X-OVT-REQUIREDSTATEID: demo-state-1"})
                .status,
            200);
}

TEST_F(DemoE2ETest, EveryJsonAnswerIsStrictJson) {
  Ask("xhr=1");
  Ask(std::string("xhr=1&ax=") + kIdle);
  Ask(std::string("ax=") + kIdle);
  Ask(std::string("xhr=1&ax=") + kIdle,
      {"X-OVT-ACTIVESTATEID: old-state", "X-OVT-REQUIREDSTATEID: old-state"});
  EXPECT_EQ(StrictJsonComplaint(json_answers_, folder_), "");
}

}  // namespace

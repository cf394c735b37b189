// Sign-in behind a trusted reverse proxy: a client's wrong passwords hold
// that client, named by the proxy, not the proxy and everyone behind it.
#include "host/testing/fetch.h"
#include "host/testing/hostprocess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr const char* kAlice = "Authorization: Basic YWxpY2U6czNjcmV0";  // alice:s3cret
constexpr const char* kWrong = "Authorization: Basic YWxpY2U6d3Jvbmc=";  // alice:wrong
constexpr const char* kDelayMs = "3000";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class SignInBehindAProxyE2ETest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "ovt-e2e-signin-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    // The fixture, with this machine as the trusted proxy in front.
    nlohmann::json model = nlohmann::json::parse(ReadAll(fs::path(OVT_E2E_DIR) / "fixture.json"));
    model["settings"] = {
        {{"object", "JUX.1.1001.1.32597"}, {"values", {{"JUX.1.1001.1.439262", {"127.0.0.1"}}}}}};
    const fs::path copy = folder_ / "fixture.json";
    std::ofstream(copy) << model.dump();
    host_.emplace(std::vector<std::string>{"--port", "0", "--threads", "4", "--model",
                                           copy.string(), "--auth-failure-delay", kDelayMs});
    const std::optional<std::string> base = host_->BaseUrl();
    ASSERT_TRUE(base) << "ovthost did not start";
    url_ = *base + "/ovt";
  }

  void TearDown() override {
    host_.reset();
    fs::remove_all(folder_);
  }

  // The answer to `authorization` from the client the proxy names `client`.
  std::optional<FetchReply> From(const std::string& client, const char* authorization) {
    return Fetch(url_, {authorization, "X-Forwarded-For: " + client});
  }

  // A failure of `client`, whose 401 is held until its wait ends: sent on
  // a thread of its own, and given a moment to be counted.
  std::future<std::optional<FetchReply>> FailAs(const std::string& client) {
    auto failed = std::async(std::launch::async, [this, client] { return From(client, kWrong); });
    std::this_thread::sleep_for(500ms);
    return failed;
  }

  fs::path folder_;
  std::optional<HostProcess> host_;
  std::string url_;
};

TEST_F(SignInBehindAProxyE2ETest, AClientsFailuresHoldThatClientOnly) {
  auto failed = FailAs("203.0.113.1");
  // Within the wait, probed with a password not cached (a cached one skips
  // the wait); the answers are held until the wait ends.
  auto again = std::async(std::launch::async, [this] { return From("203.0.113.1", kWrong); });
  // A client that writes another address ahead of its own is still itself:
  // the client is the last entry the trusted proxy wrote.
  auto forged =
      std::async(std::launch::async, [this] { return From("203.0.113.2, 203.0.113.1", kWrong); });
  const std::optional<FetchReply> other = From("203.0.113.2", kAlice);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->status, 200) << "another client behind the same proxy signs in";
  for (auto* held : {&again, &forged}) {
    const std::optional<FetchReply> reply = held->get();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 429) << "the failing client waits";
  }
  const std::optional<FetchReply> refusal = failed.get();
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->status, 401);
}

TEST_F(SignInBehindAProxyE2ETest, ASuccessClearsTheDoubling) {
  ASSERT_EQ(FailAs("203.0.113.1").get()->status, 401);
  const std::optional<FetchReply> signed_in = From("203.0.113.1", kAlice);
  ASSERT_TRUE(signed_in);
  ASSERT_EQ(signed_in->status, 200);
  // The next failure waits the first delay again, not twice it.
  auto failed = FailAs("203.0.113.1");
  const std::optional<FetchReply> held = From("203.0.113.1", kWrong);
  ASSERT_TRUE(held);
  ASSERT_EQ(held->status, 429);
  const auto retry = held->headers.find("Retry-After: ");
  ASSERT_NE(retry, std::string::npos) << held->headers;
  EXPECT_LE(std::atoi(held->headers.c_str() + retry + 13), 3) << held->headers;
  EXPECT_EQ(failed.get()->status, 401);
}

}  // namespace

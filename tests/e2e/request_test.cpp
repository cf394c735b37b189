// A request over real HTTP: ovthost signs the user in and hands the request
// to the kernel, which runs OVTZIRKProcessRequest of libovtzirk.so with the
// host's request object; the engine's answer comes back whole.
#include "engineanswer.h"
#include "host/testing/fetch.h"
#include "host/testing/hostprocess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// The fixture's users: alice ("s3cret") and carol ("0ther pass") have a
// password; bob has none.
constexpr const char* kAlice = "Authorization: Basic YWxpY2U6czNjcmV0";
constexpr const char* kCarol = "Authorization: Basic Y2Fyb2w6MHRoZXIgcGFzcw==";
constexpr const char* kAliceAddress = "JUX.1.2200.1.10";
constexpr const char* kCarolAddress = "JUX.1.2200.1.12";

// The telemetry file of the hosts a test starts while it lives.
class TelemetryFile {
 public:
  TelemetryFile()
      : path_(std::filesystem::path(::testing::TempDir()) /
              ("request-e2e-telemetry-" + std::to_string(::getpid()) + ".jsonl")) {
    std::filesystem::remove(path_);
    setenv("OVT_TELEMETRY_FILE", path_.c_str(), 1);
    // The host opens the telemetry library by name; under AddressSanitizer,
    // whose dlopen does not search the caller's run path, only the library
    // path finds it in the build.
    if (const char* build = std::getenv("OVT_BUILD_DIR")) {
      setenv("LD_LIBRARY_PATH", (std::string(build) + "/lib").c_str(), 1);
    }
  }
  ~TelemetryFile() {
    unsetenv("LD_LIBRARY_PATH");
    unsetenv("OVT_TELEMETRY_FILE");
    std::filesystem::remove(path_);
  }
  std::vector<std::string> Users() const { return UsersActedFor(path_); }

 private:
  std::filesystem::path path_;
};

std::vector<std::string> HostArguments(std::vector<std::string> more = {}) {
  // Refusals are checked one after the other, without a wait between them.
  std::vector<std::string> args = {"--port",
                                   "0",
                                   "--threads",
                                   "4",
                                   "--auth-failure-delay",
                                   "0",
                                   "--model",
                                   std::string(OVT_E2E_DIR) + "/fixture.json"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

bool HasHeader(const FetchReply& reply, const std::string& line) {
  return reply.headers.find(line + "\r\n") != std::string::npos;
}

TEST(RequestE2ETest, APageRequestReachesTheEngineAndComesBackWhole) {
  const TelemetryFile telemetry;
  HostProcess host(HostArguments());
  const std::optional<std::string> base = host.BaseUrl();
  ASSERT_TRUE(base) << "ovthost did not start";

  const std::optional<FetchReply> reply =
      Fetch(*base + "/ovtasp/content/bin/ovtplom.dll?ax=JUX.1.1001.1.1&x=%3Cb%3E",
            {kAlice, "X-OVT-SESSIONARGUMENT: tab-1"});
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200) << reply->body;
  EXPECT_TRUE(HasHeader(*reply, "Cache-Control: no-store")) << reply->headers;
  EXPECT_TRUE(HasHeader(*reply, "X-OVT-SESSIONARGUMENT: tab-1")) << reply->headers;
  EXPECT_EQ(telemetry.Users(), std::vector<std::string>{kAliceAddress}) << "it ran for alice";
  EXPECT_EQ(reply->body.find("<b>"), std::string::npos) << "nothing of the request is echoed";
  EXPECT_EQ(reply->headers.find("<b>"), std::string::npos);

  // The engine read the query: a scripted request without an application
  // is its bad request.
  const std::optional<FetchReply> scripted = Fetch(*base + "/ovt?xhr=1", {kAlice});
  ASSERT_TRUE(scripted);
  EXPECT_EQ(scripted->status, 400);
  EXPECT_TRUE(HasHeader(*scripted, "HTTP/1.1 400 Bad Request")) << scripted->headers;
}

TEST(RequestE2ETest, AnUnknownUserOrAWrongPasswordIsRefused) {
  HostProcess host(HostArguments());
  const std::optional<std::string> base = host.BaseUrl();
  ASSERT_TRUE(base);
  const std::vector<std::string> refused[] = {
      {},
      {"Authorization: Basic YWxpY2U6d3Jvbmc="},      // alice, wrong password
      {"Authorization: Basic Ym9iOnMzY3JldA=="},      // bob has no password
      {"Authorization: Basic bWFsbG9yeTpzM2NyZXQ="},  // no such user
      {"Authorization: Bearer YWxpY2U6czNjcmV0"},
  };
  for (const std::vector<std::string>& headers : refused) {
    const std::optional<FetchReply> reply = Fetch(*base + "/ovt", headers);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 401) << (headers.empty() ? "(none)" : headers[0]);
    EXPECT_TRUE(HasHeader(*reply, "WWW-Authenticate: Basic realm=\"ovt\", charset=\"UTF-8\""));
    EXPECT_FALSE(IsEngineAnswer(reply->headers)) << "refused before the engine";
  }
}

TEST(RequestE2ETest, RequestTextNeverBecomesAHeader) {
  HostProcess host(HostArguments());
  const std::optional<std::string> base = host.BaseUrl();
  ASSERT_TRUE(base);
  const std::optional<FetchReply> reply =
      Fetch(*base + "/ovt?sa=a%0D%0AX-Evil:%201", {kAlice, "X-OVT-SESSIONARGUMENT: b"});
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  EXPECT_EQ(reply->headers.find("X-Evil"), std::string::npos) << reply->headers;
  EXPECT_EQ(reply->headers.find("X-OVT-SESSIONARGUMENT"), std::string::npos)
      << "the argument wins over the header and is not echoed";
}

TEST(RequestE2ETest, ParallelRequestsEachActForTheirOwnUser) {
  const TelemetryFile telemetry;
  HostProcess host(HostArguments());
  const std::optional<std::string> base = host.BaseUrl();
  ASSERT_TRUE(base);
  // Each user signs in once first: sign-ins that find every derivation taken
  // are told to retry (503), and a verified password is then cached.
  for (const char* user : {kAlice, kCarol}) {
    const std::optional<FetchReply> reply = Fetch(*base + "/ovt", {user});
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->status, 200) << user;
  }
  constexpr int kClients = 6;
  constexpr int kRequests = 4;
  std::vector<int> correct(kClients, 0);
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      const bool alice = c % 2 == 0;
      for (int i = 0; i < kRequests; ++i) {
        const std::optional<FetchReply> reply = Fetch(*base + "/ovt", {alice ? kAlice : kCarol});
        if (reply && reply->status == 200 && IsEngineAnswer(reply->headers)) ++correct[c];
      }
    });
  }
  for (std::thread& client : clients) client.join();
  for (int c = 0; c < kClients; ++c) EXPECT_EQ(correct[c], kRequests) << "client " << c;
  // Every request ran for the user who sent it: as many for each as each sent.
  const std::vector<std::string> users = telemetry.Users();
  const auto count = [&](const char* user) { return std::count(users.begin(), users.end(), user); };
  EXPECT_EQ(count(kAliceAddress), 1 + kClients / 2 * kRequests);
  EXPECT_EQ(count(kCarolAddress), 1 + kClients / 2 * kRequests);
  EXPECT_EQ(users.size(), 2u + kClients * kRequests);
}

TEST(RequestE2ETest, ALoopbackUserHostSignsInItsOneUser) {
  const TelemetryFile telemetry;
  HostProcess host(HostArguments({"--auth", "loopback-user", "--user", "carol"}));
  const std::optional<std::string> base = host.BaseUrl();
  ASSERT_TRUE(base);
  const std::optional<FetchReply> reply = Fetch(*base + "/ovt", {kAlice});
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  EXPECT_EQ(telemetry.Users(), std::vector<std::string>{kCarolAddress}) << "carol, not alice";
}

}  // namespace

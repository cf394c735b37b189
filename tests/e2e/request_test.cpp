// A request over real HTTP: ovthost signs the user in and hands the request
// to the kernel, which runs OVTZIRKProcessRequest of libovtzirk.so with the
// host's request object; the engine's answer comes back whole.
#include "host/testing/fetch.h"
#include "host/testing/hostprocess.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// The fixture's users: alice ("s3cret") and carol ("0ther pass") have a
// password; bob has none.
constexpr const char* kAlice = "Authorization: Basic YWxpY2U6czNjcmV0";
constexpr const char* kCarol = "Authorization: Basic Y2Fyb2w6MHRoZXIgcGFzcw==";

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
  HostProcess host(HostArguments());
  const std::optional<std::string> base = host.BaseUrl();
  ASSERT_TRUE(base) << "ovthost did not start";

  const std::optional<FetchReply> reply =
      Fetch(*base + "/ovtasp/content/bin/ovtplom.dll?ax=JUX.1.1001.1.1&x=%3Cb%3E",
            {kAlice, "X-OVT-SESSIONARGUMENT: tab-1"});
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200) << reply->body;
  EXPECT_TRUE(HasHeader(*reply, "Content-Type: text/html; charset=utf-8")) << reply->headers;
  EXPECT_TRUE(HasHeader(*reply, "Cache-Control: no-store")) << reply->headers;
  EXPECT_TRUE(HasHeader(*reply, "X-OVT-SESSIONARGUMENT: tab-1")) << reply->headers;
  EXPECT_NE(reply->body.find("Signed in as Alice &lt;Liddell&gt;."), std::string::npos)
      << reply->body;
  EXPECT_EQ(reply->body.find("<b>"), std::string::npos) << "nothing of the request is echoed";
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
    EXPECT_EQ(reply->body.find("Signed in"), std::string::npos);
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
        const std::string expected = alice ? "Signed in as Alice" : "Signed in as Carol.";
        if (reply && reply->status == 200 && reply->body.find(expected) != std::string::npos) {
          ++correct[c];
        }
      }
    });
  }
  for (std::thread& client : clients) client.join();
  for (int c = 0; c < kClients; ++c) EXPECT_EQ(correct[c], kRequests) << "client " << c;
}

TEST(RequestE2ETest, ALoopbackUserHostSignsInItsOneUser) {
  HostProcess host(HostArguments({"--auth", "loopback-user", "--user", "carol"}));
  const std::optional<std::string> base = host.BaseUrl();
  ASSERT_TRUE(base);
  const std::optional<FetchReply> reply = Fetch(*base + "/ovt", {kAlice});
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  EXPECT_NE(reply->body.find("Signed in as Carol."), std::string::npos) << reply->body;
}

}  // namespace

// A script request from a page of any name ovthost serves passes the CSRF
// check; a page of any other origin is refused.
#include "demohost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kBrowser = "User-Agent: Mozilla/5.0 (X11; Linux x86_64) Firefox/133.0";
constexpr const char* kIdle = "JUX.1.2000.1.130";
constexpr const char* kAllowed = "app.example.test";

class ServedNamesE2ETest : public DemoHostTest {
 protected:
  void SetUp() override { StartHost({"--allowed-hosts", kAllowed}); }

  std::string Port() const {
    const std::string base = url_.substr(0, url_.find("/ovt"));
    return base.substr(base.rfind(':') + 1);
  }
};

TEST_F(ServedNamesE2ETest, TheOriginOfEveryServedNamePassesAndAForeignOneIsRefused) {
  const std::string port = Port();
  const std::string other_port = std::to_string(std::stoi(port) + 1);
  const struct {
    std::string host;
    std::string origin;   // empty: none sent
    std::string referer;  // empty: none sent
    bool passes;
  } cases[] = {
      {"127.0.0.1:" + port, "http://127.0.0.1:" + port, "", true},
      {"localhost:" + port, "http://localhost:" + port, "", true},
      {"localhost:" + port, "", "http://localhost:" + port + "/ovt?ax=" + kIdle, true},
      {"LocalHost:" + port, "http://LOCALHOST:" + port, "", true},
      {std::string(kAllowed) + ":" + port, "http://app.example.test:" + port, "", true},
      {std::string(kAllowed) + ":" + port, "", "http://app.example.test:" + port + "/ovt", true},
      // A page of one served name may script another.
      {"localhost:" + port, "http://app.example.test:" + port, "", true},
      {"localhost:" + port, "http://localhost:" + other_port, "", false},
      {"localhost:" + port, "https://localhost:" + port, "", false},
      {"localhost:" + port, "http://localhost", "", false},
      {"localhost:" + port, "http://elsewhere.example:" + port, "", false},
      {"localhost:" + port, "http://localhost.elsewhere.example:" + port, "", false},
      {"localhost:" + port, "", "http://localhost:" + port + "@elsewhere.example/ovt", false},
      // The Origin decides where it is sent.
      {"localhost:" + port, "http://elsewhere.example", "http://localhost:" + port + "/ovt", false},
  };
  std::size_t refused = 0;
  for (const auto& c : cases) {
    std::vector<std::string> headers{kBrowser, "Host: " + c.host};
    if (!c.origin.empty()) headers.push_back("Origin: " + c.origin);
    if (!c.referer.empty()) headers.push_back("Referer: " + c.referer);
    const FetchReply reply = Ask(std::string("xhr=1&ax=") + kIdle, headers);
    const std::string what = c.host + " / " + c.origin + " / " + c.referer;
    if (c.passes) {
      EXPECT_EQ(reply.status, 200) << what << ": " << reply.headers << reply.body;
    } else {
      ++refused;
      EXPECT_EQ(reply.status, 400) << what;
      EXPECT_NE(reply.body.find("it does not come from a page of this server"), std::string::npos)
          << what << ": " << reply.body;
    }
    EXPECT_EQ(Events(104).size(), refused) << what << ": the CSRF refusals";
  }
}

}  // namespace

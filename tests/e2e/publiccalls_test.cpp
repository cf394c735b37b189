// The demo's protected public link over real HTTP behind a trusted reverse
// proxy (this machine): the kernel's token checks are counted in the trace,
// where the kernel writes one line for each.
#include "demohost.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

constexpr const char* kProtected = "/public/demo-report-8b1d6e3f";
constexpr const char* kCheck = "CheckPublicToken: method ";
// The page method, and the check alone (the first visit, or a visit whose
// cookies do not count).
constexpr const char* kPageMethod = "JUX.1.1001.1.439272";
constexpr const char* kCheckOnly = "JUX.1.1.1.12604";
constexpr const char* kClient = "X-Forwarded-For: 203.0.113.7";
constexpr const char* kOtherClient = "X-Forwarded-For: 203.0.113.8";

// The "name=value" of every Set-Cookie header of `reply`, joined as a
// Cookie header sends them.
std::string CookiesOf(const FetchReply& reply) {
  std::string cookies;
  const std::string field = "\r\nSet-Cookie: ";
  for (std::size_t at = reply.headers.find(field); at != std::string::npos;
       at = reply.headers.find(field, at + 1)) {
    const std::size_t start = at + field.size();
    const std::size_t end = reply.headers.find_first_of(";\r", start);
    cookies += (cookies.empty() ? "" : "; ") + reply.headers.substr(start, end - start);
  }
  return cookies;
}

class PublicCallsE2ETest : public DemoHostTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder_);
    nlohmann::json model = nlohmann::json::parse(ReadAll(OVT_SOURCE_DIR "/model/demo.json"));
    for (nlohmann::json& setting : model["settings"]) {
      if (setting.value("object", "") == "JUX.1.1001.1.32597") {
        setting["values"]["JUX.1.1001.1.439262"] = {"127.0.0.1"};
      }
    }
    StartHost({"--model", WriteModelCopy(model, "demo.json")});
    base_ = url_.substr(0, url_.size() - std::string("/ovt").size());
  }

  // The methods of the kernel's token checks traced since the last call.
  std::vector<std::string> NewChecks() {
    const std::string trace = ReadAll(trace_);
    std::vector<std::string> methods;
    for (std::size_t at = trace.find(kCheck, read_); at != std::string::npos;
         at = trace.find(kCheck, at + 1)) {
      const std::size_t start = at + std::string(kCheck).size();
      methods.push_back(trace.substr(start, trace.find('\n', start) - start));
    }
    read_ = trace.size();
    return methods;
  }

  FetchReply Visit(const std::string& query, const std::vector<std::string>& headers) {
    const std::optional<FetchReply> reply = Fetch(base_ + kProtected + query, headers);
    EXPECT_TRUE(reply);
    return reply.value_or(FetchReply());
  }

  std::string base_;
  std::size_t read_ = 0;
};

TEST_F(PublicCallsE2ETest, TheCookiesSpareTheCheckForTheirClientOnly) {
  const std::optional<FetchReply> signed_in =
      Post(base_ + kProtected, "f0_0=open%20sesame",
           {kClient, "X-OVT-PUBLICAUTH: 1", "Content-Type: application/x-www-form-urlencoded"});
  ASSERT_TRUE(signed_in);
  ASSERT_EQ(signed_in->status, 200) << signed_in->body;
  const std::string cookies = CookiesOf(*signed_in);
  ASSERT_NE(cookies.find("ovt-public-session="), std::string::npos) << signed_in->headers;
  ASSERT_NE(cookies.find("ovt-public-password="), std::string::npos) << signed_in->headers;
  EXPECT_EQ(NewChecks(), (std::vector<std::string>{kCheckOnly, kPageMethod}));

  // The client's next request: the page alone, nothing written.
  const FetchReply again = Visit("?xhr=1", {kClient, "Cookie: " + cookies});
  EXPECT_EQ(again.status, 200) << again.body;
  EXPECT_EQ(CookiesOf(again), "");
  EXPECT_EQ(NewChecks(), std::vector<std::string>{kPageMethod});

  // The same cookies from another client the proxy names, or from the
  // proxy itself: checked again, and the password is asked for.
  for (const std::vector<std::string>& other :
       {std::vector<std::string>{kOtherClient, "Cookie: " + cookies},
        std::vector<std::string>{"Cookie: " + cookies}}) {
    const FetchReply refused = Visit("", other);
    EXPECT_EQ(refused.status, 401) << other.front();
    EXPECT_NE(refused.body.find("pw$passwordEdit"), std::string::npos) << refused.body;
    EXPECT_EQ(CookiesOf(refused), "");
    EXPECT_EQ(NewChecks(), std::vector<std::string>{kCheckOnly}) << other.front();
  }
}

}  // namespace

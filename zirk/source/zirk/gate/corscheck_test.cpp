/*
 * Sends Origin headers through CheckCORS and the white-list use case, with the check switched on
 * and one usable expression configured. Our own origin and a refused one both give an empty
 * answer, so the tests tell them apart by the kernel events: a refusal logs one, our own origin
 * none. The refusal cases run as a parameterized test, each with a fixture of its own.
 */
#include "gate/corscheck.h"

#include "gate/testing/securitytest.h"
#include "h/juxrefs.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

constexpr JuxLib::ObjectId kCheckWhiteListAction = JuxLib::MakeId(1001, 990001);

class CorsCheckTest : public SecurityTest {
 protected:
  void SetUp() override {
    SecurityTest::SetUp();
    ConfigureFlag(JuxId_corsenabled, true);
    // The empty expression and the unclosed "(" must not keep the third from being tried. That one
    // takes https with partner.example itself or one lower-case label before it, such as "app.".
    Configure(JuxId_corswhitelist, Strings({"", "(", R"(https://([a-z]+\.)?partner\.example)"}));
  }

  // The allowed origin for a request that sends `origin`.
  std::string Check(const std::string& origin) {
    SetVariable("HTTP_ORIGIN", origin);
    // A leftover value in the parameter shows whether CheckCORS blanks it when nothing is allowed.
    JuxLib::CJuxValue allowed = JuxLib::CJuxString::FromCStr("stale");
    JuxLib::CJuxResult result;
    CheckCORS(allowed, result, user_, transaction_, *control_.Get(), configuration_);
    // Holds for refused origins too: a refusal does not fail the request.
    EXPECT_EQ(result.GetStatus(), S_OK);
    return JuxLib::CJuxString::GetChars(allowed);
  }
};

TEST_F(CorsCheckTest, WhiteListedForeignOriginIsAllowed) {
  EXPECT_EQ(Check("https://app.partner.example"), "https://app.partner.example");
  // The answer is the normalized origin: scheme and host in lower case, and 443 dropped as the
  // default port of https.
  EXPECT_EQ(Check("HTTPS://Partner.Example:443"), "https://partner.example");
  EXPECT_TRUE(KernelEvents().empty());
}

TEST_F(CorsCheckTest, OwnOriginNeedsNothing) {
  EXPECT_EQ(Check("https://www.example.com"), "");
  EXPECT_EQ(Check("https://WWW.example.com:443"), "");
  EXPECT_TRUE(KernelEvents().empty());
}

TEST_F(CorsCheckTest, RefusedOriginIsReported) {
  // The event details are taken from the request, so these variables must be set before Check
  // runs.
  SetVariable("HTTP_REFERER", "https://evil.example/page");
  SetVariable("HTTP_USER_AGENT", "Mozilla/5.0");
  SetQuery("op=d&method=CALL");
  EXPECT_EQ(Check("https://evil.example"), "");
  const std::vector<nlohmann::json> events = KernelEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["id"], 121);
  EXPECT_EQ(events[0]["type"], 1);
  EXPECT_EQ(events[0]["category"], 5);
  EXPECT_EQ(events[0]["source"], "Quorvane Vexil OVTZIRK@1.1001");
  EXPECT_EQ(events[0]["message"],
            "CORS check for origin: 'https://evil.example' failed. The origin is not whitelisted.");
  EXPECT_EQ(events[0]["details"]["origin"], "https://evil.example");
  EXPECT_EQ(events[0]["details"]["referer"], "https://evil.example/page");
  EXPECT_EQ(events[0]["details"]["useragent"], "Mozilla/5.0");
  EXPECT_EQ(events[0]["details"]["query"], "op=d&method=CALL");
}

struct RefusedCase {
  const char* origin;
};

// GoogleTest finds this overload by argument-dependent lookup and names the origin in its output
// instead of dumping the bytes of the struct.
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << '"' << c.origin << '"'; }

class CorsRefusalTest : public CorsCheckTest, public testing::WithParamInterface<RefusedCase> {};

// A white-list expression must match the whole origin, and only an exact
// origin is the server's own.
TEST_P(CorsRefusalTest, OriginIsRefused) {
  EXPECT_EQ(Check(GetParam().origin), "");
  // The empty answer alone would also fit our own origin; the event proves the refusal.
  ASSERT_EQ(KernelEvents().size(), 1u);
}

// "evilpartner.example" fails because the optional label must end in a dot, and
// "partner.example.evil.org" because text is left over after the match. The "www" cases each miss
// our own origin by one part: a longer or shorter host, the scheme or the port.
INSTANTIATE_TEST_SUITE_P(Origins, CorsRefusalTest,
                         testing::Values(RefusedCase{"null"}, RefusedCase{"NULL"},
                                         RefusedCase{"https://partner.example.evil.org"},
                                         RefusedCase{"https://evilpartner.example"},
                                         RefusedCase{"http://partner.example"},
                                         RefusedCase{"https://partner.example@evil.org"},
                                         RefusedCase{"https://www.example.com.evil.org"},
                                         RefusedCase{"https://www.example.co"},
                                         RefusedCase{"http://www.example.com"},
                                         RefusedCase{"https://www.example.com:8443"}));

TEST_F(CorsCheckTest, SwitchedOffLooksAtNothing) {
  for (const bool configured : {true, false}) {
    if (configured) ConfigureFlag(JuxId_corsenabled, false);
    EXPECT_EQ(Check("https://evil.example"), "");
  }
  EXPECT_TRUE(KernelEvents().empty());
}

TEST_F(CorsCheckTest, NoOriginIsNoForeignRequest) {
  // The switch is on here, so it is the empty header that ends the check, without an event.
  EXPECT_EQ(Check(""), "");
  EXPECT_TRUE(KernelEvents().empty());
}

class CorsWhiteListUseCaseTest : public CorsCheckTest {
 protected:
  void SetUp() override {
    CorsCheckTest::SetUp();
    BindUseCase(kCheckWhiteListAction, OVTZIRKCheckCORSWhiteList);
  }

  // Parameter 1 after the use case ran with `origin`, or the failure.
  std::string Ask(const JuxLib::CJuxValue& origin) {
    // Parameters in order: 1 the answer, 2 the origin, 3 the configuration object. The mask 0b1
    // marks the first as answered.
    JuxLib::CJuxValue answer;
    JuxLib::CJuxValue origin_value = origin;
    JuxLib::CJuxValue configuration = configuration_;
    JuxLib::CJuxValue* arguments[] = {&answer, &origin_value, &configuration};
    const HRESULT result =
        configuration_.CallActionEx(transaction_, Object(kCheckWhiteListAction), 3, 0b1, arguments);
    // Kept apart from "false", so a failing call cannot pass for an origin that is not listed.
    if (FAILED(result)) return "failed";
    return answer.ToBoolean() ? "true" : "false";
  }
};

TEST_F(CorsWhiteListUseCaseTest, AnswersTheWhiteListTest) {
  EXPECT_EQ(Ask(JuxLib::CJuxString::FromCStr("https://partner.example")), "true");
  EXPECT_EQ(Ask(JuxLib::CJuxString::FromCStr("https://evil.example")), "false");
  // "null" is not empty, so it goes through IsOriginWhitelisted and is turned down there.
  EXPECT_EQ(Ask(JuxLib::CJuxString::FromCStr("null")), "false");
}

TEST_F(CorsWhiteListUseCaseTest, EmptyOriginIsNotListedWithoutReadingTheList) {
  // Counted because "false" proves nothing by itself: a failed read of the list would give the
  // same answer.
  int reads = 0;
  JuxLib::ActionRegistry::Get().Script(JuxId_GetConfigurationList,
                                       [&reads](JuxLib::ActionContext&) {
                                         ++reads;
                                         return E_FAIL;
                                       });
  // A blank value and an empty string both turn into empty text, which the use case settles before
  // it looks at the configuration.
  EXPECT_EQ(Ask(JuxLib::CJuxValue()), "false");
  EXPECT_EQ(Ask(JuxLib::CJuxString::FromCStr("")), "false");
  EXPECT_EQ(reads, 0);
}

}  // namespace

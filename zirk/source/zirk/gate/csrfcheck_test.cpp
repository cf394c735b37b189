/*
 * Drives the CSRF check with a scripted request and configuration. The fixture starts with strict
 * mode off, one partner origin and one public call path on the white lists, and a browser as user
 * agent; each test then changes what it needs before it runs the check. Tables of cases cover the
 * named sources, the ports of the server's own address and the browsers held by strict mode.
 * Single tests cover the early pass, the friendly-URL flag, the refusal report, the traces, the
 * call URL's letter case and failed configuration reads.
 */
#include "gate/csrfcheck.h"

#include "gate/testing/securitytest.h"
#include "h/juxrefs.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Contains "Firefox" but not "Chrome"; the strict-mode cases rely on both.
constexpr const char* kBrowser = "Mozilla/5.0 (X11; Linux x86_64) Firefox/128.0";

class CsrfCheckTest : public SecurityTest {
 protected:
  void SetUp() override {
    SecurityTest::SetUp();
    // With strict mode off, a request that names no source passes, so tests that expect a refusal
    // must name one or switch the mode on.
    ConfigureFlag(JuxId_csrfstrictmode, false);
    Configure(JuxId_csrfrefererwhitelist, Strings({R"(https://partner\.example)"}));
    // Written in lower case because the check lowers the call URL before it matches.
    Configure(JuxId_csrfcallurlwhitelist, Strings({"/ovt/public/.*"}));
    SetVariable("HTTP_USER_AGENT", kBrowser);
  }

  // The default is an empty list, which takes the branch that traces the missing settings whenever
  // the query holds a call URL.
  HRESULT Check(const JuxLib::CJuxValue& settings = JuxLib::CJuxValueArray()) {
    JuxLib::CJuxResult result;
    return CheckCSRF(transaction_, result, *control_.Get(), user_, configuration_, settings);
  }

  // Checks the request: S_OK when it `passes`, else the refusal's error.
  void ExpectCheck(bool passes) {
    const HRESULT result = Check();
    if (passes) {
      // Asks for S_OK itself and not just success, so a configuration read that failed on the way
      // would show up here.
      EXPECT_EQ(result, S_OK);
    } else {
      // Compares the error object, so a failure of another kind is not taken for a refusal.
      EXPECT_EQ(JuxLib::CJuxResult::GetError(result), Object(JuxId_ErrCsrfRefused));
    }
  }
};

struct SourceCase {
  const char* origin;
  const char* referer;
  const char* query;
  bool passes;
};

// GoogleTest finds this function through the namespace of its argument, so it must stay beside the
// struct. A failed case then prints its headers and query instead of raw bytes.
void PrintTo(const SourceCase& c, std::ostream* out) {
  *out << "origin \"" << c.origin << "\" referer \"" << c.referer << "\" query \"" << c.query
       << '"';
}

class CsrfSourceTest : public CsrfCheckTest, public testing::WithParamInterface<SourceCase> {};

TEST_P(CsrfSourceTest, SourceMustBeClearedByOriginOrCallUrl) {
  const SourceCase& c = GetParam();
  // Both headers are set in each case, with an empty text standing for one that was not sent.
  SetVariable("HTTP_ORIGIN", c.origin);
  SetVariable("HTTP_REFERER", c.referer);
  SetQuery(c.query);
  ExpectCheck(c.passes);
}

// A host that merely begins with the server's name is another host, and in a source with "@" the
// real host follows that sign. Port 443 is the default of https and counts as left out, while 8443
// makes another origin. Of the call URLs, "%2Fovt%2Fpublic%2Fpage" unescapes to "/ovt/public/page"
// and matches "/ovt/public/.*"; "/ovt/admin/public/x" does not, since the expression must match
// from the start. The last two queries fail because the prefix is compared by case and at the very
// beginning.
INSTANTIATE_TEST_SUITE_P(
    Sources, CsrfSourceTest,
    testing::Values(
        SourceCase{"", "", "ax=1", true}, SourceCase{"https://www.example.com", "", "ax=1", true},
        SourceCase{"", "HTTPS://WWW.EXAMPLE.COM/ovt/page?x", "ax=1", true},
        SourceCase{"https://www.example.com.evil.org", "", "ax=1", false},
        SourceCase{"https://www.example.com@evil.org", "", "ax=1", false},
        SourceCase{"http://www.example.com", "", "ax=1", false},
        SourceCase{"", "https://www.example.com:8443/ovt/page", "ax=1", false},
        SourceCase{"", "https://www.example.com:443/ovt/page", "ax=1", true},
        SourceCase{"https://partner.example:8443", "", "ax=1", false},
        SourceCase{"https://partner.example", "", "ax=1", true},
        SourceCase{"", "https://partner.example/page", "ax=1", true},
        SourceCase{"https://partner.example.evil.org", "", "ax=1", false},
        // The white list is matched against the Origin when one was sent.
        SourceCase{"https://evil.example", "https://partner.example/", "ax=1", false},
        SourceCase{"null", "", "ax=1", false},
        SourceCase{"https://evil.example", "", "op=d&method=CALL&url=%2Fovt%2Fpublic%2Fpage", true},
        SourceCase{"https://evil.example", "", "op=d&method=CALL&url=/OVT/Public/page", true},
        SourceCase{"https://evil.example", "", "op=d&method=CALL&url=/ovt/admin/public/x", false},
        SourceCase{"https://evil.example", "", "OP=D&METHOD=CALL&url=/ovt/public/x", false},
        SourceCase{"https://evil.example", "", "x=1&op=d&method=CALL&url=/ovt/public/x", false}));

// One server address against one Origin header; the two may differ in scheme or port while the
// host stays the same.
struct OwnOriginCase {
  const char* web_address;
  const char* origin;
  bool passes;
};

void PrintTo(const OwnOriginCase& c, std::ostream* out) {
  *out << "web address \"" << c.web_address << "\" origin \"" << c.origin << '"';
}

class CsrfOwnOriginTest : public CsrfCheckTest,
                          public testing::WithParamInterface<OwnOriginCase> {};

// The server's own origin is scheme, host and port; a default port counts
// the same written or left out, on either side.
TEST_P(CsrfOwnOriginTest, ClearsTheSameSchemeHostAndPortOnly) {
  const OwnOriginCase& c = GetParam();
  // Must be set before the check runs, because the check asks for the server's address each time.
  web_address_ = c.web_address;
  SetVariable("HTTP_ORIGIN", c.origin);
  ExpectCheck(c.passes);
}

// The partner entry on the white list matches none of these origins, so a pass has to come from
// the address comparison. Port 80 is the default of http alone: adding ":80" changes nothing for
// an http address but makes a different origin for an https one, and ":443" works the other way
// round.
INSTANTIATE_TEST_SUITE_P(
    Ports, CsrfOwnOriginTest,
    testing::Values(
        OwnOriginCase{"https://www.example.com/ovt/", "https://www.example.com:8443", false},
        OwnOriginCase{"https://www.example.com:8443/ovt/", "https://www.example.com", false},
        OwnOriginCase{"https://www.example.com:8443/ovt/", "https://www.example.com:8443", true},
        OwnOriginCase{"https://www.example.com:8443/ovt/", "https://www.example.com:9443", false},
        OwnOriginCase{"https://www.example.com/ovt/", "https://www.example.com:443", true},
        OwnOriginCase{"https://www.example.com:443/ovt/", "https://www.example.com", true},
        OwnOriginCase{"https://www.example.com/ovt/", "https://www.example.com:80", false},
        OwnOriginCase{"http://www.example.com/ovt/", "http://www.example.com:80", true},
        OwnOriginCase{"http://www.example.com:80/ovt/", "http://www.example.com", true},
        OwnOriginCase{"http://www.example.com/ovt/", "http://www.example.com:443", false},
        OwnOriginCase{"http://www.example.com:8080/ovt/", "http://www.example.com:8080", true}));

TEST_F(CsrfCheckTest, EmptyUserAgentPassesWithoutAnyCheck) {
  SetVariable("HTTP_USER_AGENT", "");
  SetVariable("HTTP_ORIGIN", "https://evil.example");
  // The foreign origin would be refused if the check went on, so S_OK shows that it ended at the
  // empty user agent.
  ConfigureFlag(JuxId_csrfstrictmode, true);
  EXPECT_EQ(Check(), S_OK);
}

TEST_F(CsrfCheckTest, FriendlyUrlSettingsClearADirectCallFromAnyOrigin) {
  SetVariable("HTTP_ORIGIN", "https://evil.example");
  // This path is not on the call-URL white list, so the flag in the settings is the one thing that
  // can clear the request.
  SetQuery("op=d&method=CALL&url=/ovt/admin/x");
  JuxLib::CJuxValueArray settings;
  settings.Append(MakeEntry({{JuxId_callurlnocsrfcheck, JuxLib::CJuxBoolean::FromBool(true)}}));
  EXPECT_EQ(Check(settings), S_OK);
  // The same settings clear nothing once the query holds no call URL, since the check looks at the
  // URL before the settings.
  SetQuery("ax=1");
  EXPECT_TRUE(FAILED(Check(settings)));
}

TEST_F(CsrfCheckTest, RefusalIsReportedWithTheRequest) {
  // The capital letter shows that the report carries the header as sent, although the comparison
  // uses a lowered copy.
  SetVariable("HTTP_ORIGIN", "https://Evil.example");
  SetVariable("HTTP_REFERER", "https://evil.example/form");
  SetQuery("xhr=1&ax=2");
  EXPECT_TRUE(FAILED(Check()));
  const std::vector<nlohmann::json> events = KernelEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["id"], 104);
  EXPECT_EQ(events[0]["message"], "CSRF checks failed for the request - response forbidden");
  EXPECT_EQ(events[0]["details"]["origin"], "https://Evil.example");
  EXPECT_EQ(events[0]["details"]["referer"], "https://evil.example/form");
  EXPECT_EQ(events[0]["details"]["query"], "xhr=1&ax=2");
  EXPECT_EQ(events[0]["details"]["useragent"], kBrowser);
}

TEST_F(CsrfCheckTest, InvalidWhiteListEntriesAreTracedAndSkipped) {
  const std::filesystem::path trace = Dir() / "trace.log";
  SetSetting("OVT_TRACE", trace.string());
  // The invalid entry comes first in both lists, so the valid one behind it is reached only if the
  // check skips the bad one and goes on.
  Configure(JuxId_csrfrefererwhitelist, Strings({"(", R"(https://partner\.example)"}));
  Configure(JuxId_csrfcallurlwhitelist, Strings({"[", "/ovt/public/.*"}));
  // Matches no referer entry, so the check walks that whole list and then moves on to the call
  // URL; one request thus produces all three traces.
  SetVariable("HTTP_ORIGIN", "https://evil.example");
  SetQuery("op=d&method=CALL&url=/ovt/public/x");
  EXPECT_EQ(Check(), S_OK);
  const std::string lines = ReadFile(trace.string());
  EXPECT_NE(lines.find("CheckCSRF: invalid referer whitelist regular expression ("),
            std::string::npos);
  EXPECT_NE(lines.find("CheckCSRF: no friendlyurlconfig passed for /ovt/public/x"),
            std::string::npos);
  EXPECT_NE(lines.find("CheckCSRF: invalid furl whitelist regular expression ["),
            std::string::npos);
}

// One request without a source under strict mode: who sends it, which pattern is configured and
// whether it has a session.
struct StrictCase {
  const char* user_agent;
  const char* pattern;  // null: configured blank
  const char* session_id;
  bool passes;
};

void PrintTo(const StrictCase& c, std::ostream* out) {
  *out << '"' << c.user_agent << "\" pattern " << (c.pattern ? c.pattern : "(none)")
       << " session \"" << c.session_id << '"';
}

class CsrfStrictModeTest : public CsrfCheckTest, public testing::WithParamInterface<StrictCase> {};

// Requests that name no source: strict mode holds the browsers it picks.
TEST_P(CsrfStrictModeTest, DecidesRequestsWithoutSource) {
  const StrictCase& c = GetParam();
  ConfigureFlag(JuxId_csrfstrictmode, true);
  // A null pattern becomes a blank value that is no string, which makes the check fall back to the
  // session id.
  Configure(JuxId_csrfbrowserpattern,
            c.pattern ? JuxLib::CJuxString::FromCStr(c.pattern) : JuxLib::CJuxString());
  SetVariable("HTTP_USER_AGENT", c.user_agent);
  SetVariable("SESSION_ID", c.session_id);
  const HRESULT result = Check();
  EXPECT_EQ(SUCCEEDED(result), c.passes) << std::hex << result;
}

// With no pattern the session decides: "s1" is held, an empty id passes. "Firefox" holds the
// browser even without a session, and "Chrome" lets it pass even with one. The broken pattern "("
// acts like no pattern. An own client passes although the pattern fits it, but "deru" in lower
// case is not recognised and is held.
INSTANTIATE_TEST_SUITE_P(
    Browsers, CsrfStrictModeTest,
    testing::Values(StrictCase{kBrowser, nullptr, "s1", false},
                    StrictCase{kBrowser, nullptr, "", true},
                    StrictCase{kBrowser, "Firefox", "", false},
                    StrictCase{kBrowser, "Chrome", "s1", true},
                    StrictCase{kBrowser, "(", "s1", false}, StrictCase{kBrowser, "(", "", true},
                    StrictCase{"Quorvane Client/3 Firefox", "Firefox", "s1", true},
                    StrictCase{"Agent DERU/1 Firefox", "Firefox", "s1", true},
                    StrictCase{"Agent deru/1 Firefox", "Firefox", "s1", false},
                    StrictCase{"Worklist Firefox", nullptr, "s1", true}));

TEST_F(CsrfCheckTest, StrictRequestCanBeClearedByItsCallUrl) {
  ConfigureFlag(JuxId_csrfstrictmode, true);
  // The session id makes strict mode hold this request, so it is the call URL that lets it pass.
  SetVariable("SESSION_ID", "s1");
  SetQuery("op=d&method=CALL&url=/ovt/public/x");
  EXPECT_EQ(Check(), S_OK);
}

// The white list sees the URL as the friendly-URL lookup does: an escaped
// capital stays capital.
TEST_F(CsrfCheckTest, CallUrlIsLowerCasedBeforeUnescaping) {
  ConfigureFlag(JuxId_csrfstrictmode, true);
  SetVariable("SESSION_ID", "s1");
  SetQuery("op=d&method=CALL&url=/OVT/public/x");
  EXPECT_EQ(Check(), S_OK);
  Configure(JuxId_csrfcallurlwhitelist, Strings({"/ovt/public/a"}));
  // "%41" has no letters to lower and turns into "A" only afterwards, so the list sees
  // "/ovt/public/A", which the entry ending in "a" does not match.
  SetQuery("op=d&method=CALL&url=/ovt/public/%41");
  EXPECT_EQ(JuxLib::CJuxResult::GetError(Check()), Object(JuxId_ErrCsrfRefused));
}

// A failed read stays the read status of a request that then passes.
TEST_F(CsrfCheckTest, FailedSwitchReadIsTheResultOfAPassingRequest) {
  // Makes the read of the strict-mode switch fail. The mode then counts as off and the request
  // without a source passes, with the failure as its result.
  JuxLib::ActionRegistry::Get().Script(JuxId_GetConfigurationValue,
                                       [](JuxLib::ActionContext&) { return E_ACCESSDENIED; });
  EXPECT_EQ(Check(), E_ACCESSDENIED);
  // The read would still fail, but an empty user agent returns before any read takes place.
  SetVariable("HTTP_USER_AGENT", "");
  EXPECT_EQ(Check(), S_OK);
}

}  // namespace

// The gate's steps run together in the request entry's order over one
// request: what a request gets (headers, cookies, status) as configured.
#include "gate/contentcookies.h"
#include "gate/contentsecuritypolicy.h"
#include "gate/corscheck.h"
#include "gate/csrfcheck.h"
#include "gate/requestgate.h"
#include "gate/securityheaders.h"
#include "gate/testing/gatetest.h"
#include "h/juxrefs.h"
#include "input/callurl.h"
#include "input/configreader.h"
#include "request/requestsessionargument.h"
#include "wytgui/ansichar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::MakeId;

constexpr JuxLib::ObjectId kCspEntry = MakeId(1001, 156383);
constexpr JuxLib::ObjectId kCsrfSwitch = MakeId(1001, 156310);

constexpr std::int64_t kDefaultSrc = 1;
constexpr const char* kBrowser = "Mozilla/5.0 (X11; Linux x86_64) Firefox/133.0";
constexpr const char* kPageApplication = "JUX.1.1001.1.91489";
constexpr const char* kStartApplication = "JUX.1.1001.1.32498";

// What the gate leaves behind: the status of its steps, whether a step has already answered the
// request, and the origin that the CORS check allowed, which stays empty if it allowed none.
struct GateOutcome {
  HRESULT status = S_OK;
  bool answered = false;
  CJuxValue allowed_origin;
};

// Configures all policies at once, so that a test can tell from the headers which steps ran and in
// which order.
class GateOrderTest : public GateTest {
 protected:
  void SetUp() override {
    GateTest::SetUp();
    // Binds the action to the real header builder, so the policy header in these tests is built
    // from the configured entries. The builder takes pointers, hence the local copies of target
    // and transaction.
    JuxLib::ActionRegistry::Get().BindBuiltIn(JuxId_GetCspHeader, [](JuxLib::ActionContext& call) {
      CJuxObject target = call.target;
      JuxLib::CJuxTransaction transaction = call.transaction;
      return OVTZIRKGetCSPHeader(&target, &transaction, &call.method);
    });
    ScriptServerStateId("s-7");
    Configure(JuxId_cookiesettings, JuxLib::CJuxAggregate::Create(Object(JuxId_cookiesettings)));
    Configure(JuxId_contentswitchcookie, JuxLib::CJuxString::FromCStr("lb"));
    Configure(JuxId_xssprotection, JuxLib::CJuxString::FromCStr("1; mode=block"));
    ConfigureFlag(JuxId_cspenabled, true);
    JuxLib::CJuxAggregate policy = JuxLib::CJuxAggregate::Create(Object(kCspEntry));
    policy.SetAttributeValue(Object(JuxId_cspdirective), JuxLib::CJuxEnum::FromInt64(kDefaultSrc));
    policy.SetAttributeValue(Object(JuxId_cspsources),
                             JuxLib::CJuxString::FromCStr("https://cdn.example"));
    Configure(JuxId_cspentries, JuxLib::CJuxValueArray::FromAggregate(policy));
    ConfigureFlag(JuxId_corsenabled, true);
    Configure(JuxId_corswhitelist, Strings({R"(https://partner\.example)"}));
    // RunGate reads this switch itself before it calls the check; CheckCSRF does not look at it.
    ConfigureFlag(kCsrfSwitch, true);
    ConfigureFlag(JuxId_csrfstrictmode, false);
    // The server's address and port make up the value of the content-switch cookie, so the tests
    // compute the expected digest from the same two texts.
    SetVariable("LOCAL_ADDR", "10.0.0.7");
    SetVariable("SERVER_PORT", "8443");
    SetVariable("HTTP_USER_AGENT", kBrowser);
  }

  // The script keeps the pointer and not the text, so `id` has to outlive the test's actions; a
  // string literal does.
  static void ScriptServerStateId(const char* id) {
    JuxLib::ActionRegistry::Get().Script(JuxId_GetActiveStateId, [id](JuxLib::ActionContext& call) {
      return JuxLib::SetParameter(call.method, 1, CJuxObject(), JuxLib::CJuxString::FromCStr(id));
    });
  }

  // The request with `query`; its kind follows "xhr" as the entry sets it.
  void Request(const std::string& query) {
    SetQuery(query);
    WytGuiBase::AnsiStr xhr;
    const HRESULT found = control_->GetQueryArgumentStatus("xhr", &xhr);
    // No "xhr" argument makes a page load, "xhr=1" a script request, and any other value, such as
    // "xhr=2", the third kind.
    control_->SetResponseKind(found != S_OK       ? CZIRKControl::kPageLoad
                              : xhr.View() == "1" ? CZIRKControl::kXhrRequest
                                                  : CZIRKControl::kOtherXhr);
  }

  // The gate of the request entry, up to the application.
  GateOutcome RunGate(const char* application, std::string_view ovtargs = {}) {
    CZIRKControl& control = *control_.Get();
    GateOutcome gate;
    ExchangeSessionArgument(control);
    ReadClientDebugArgument(transaction_, control);
    gate.status = CheckContentSwitchCookie(transaction_, control, configuration_, user_);
    if (SUCCEEDED(gate.status)) gate.status = CheckContainerCookie(transaction_, control, user_);
    // Runs even after a failed cookie step, because it does not depend on the status.
    CheckStateIdHeaders(transaction_, &gate.answered, control);
    if (gate.answered) return gate;
    RedirectToStartObject(transaction_, &gate.answered, control, Object(application), ovtargs);
    if (gate.answered) return gate;

    JuxLib::CJuxResult result;
    CJuxValue settings = JuxLib::CJuxValueArray();
    const bool direct_call = IsDirectCall();
    if (direct_call) {
      ParseCallUrl(transaction_, *control.GetHost(), settings);
      // The returned status is not kept; what counts for the steps below is whether an origin was
      // allowed.
      if (SUCCEEDED(gate.status)) {
        CheckCORS(gate.allowed_origin, result, user_, transaction_, control, configuration_);
      }
    }
    const bool page_load = control.GetResponseKind() == CZIRKControl::kPageLoad;
    // Asks for the kind of request alone, so a direct call without "xhr" gets the headers too, and
    // so does a page load whose cookie step failed.
    if (page_load) {
      WriteSecurityHeaders(transaction_, result, control, user_, configuration_, settings,
                           Object(application));
    }
    // A plain page load is left out, since links from other sites may lead to it. An origin that
    // CORS has allowed makes the check unnecessary.
    if ((direct_call || !page_load) && SUCCEEDED(gate.status) &&
        JuxLib::IsEmptyValue(gate.allowed_origin)) {
      CJuxValue csrf_on;
      // Replaces the status, which is known to be good here; a switch that cannot be read thus
      // fails the gate instead of skipping the check unnoticed.
      gate.status = ReadConfigValue(transaction_, configuration_, Object(kCsrfSwitch), csrf_on);
      if (SUCCEEDED(gate.status) && csrf_on.ToBoolean()) {
        gate.status = CheckCSRF(transaction_, result, control, user_, configuration_, settings);
      }
    }
    return gate;
  }

  // The names of the response headers in the order they were added.
  std::vector<std::string> HeaderNames() const {
    std::vector<std::string> names;
    for (const auto& header : host_->headers) names.push_back(header.first);
    return names;
  }

  // The Set-Cookie header without its date.
  std::string Cookie() const {
    return std::regex_replace(host_->Header("Set-Cookie"), std::regex("; Expires=[^;]*"), "");
  }

 private:
  bool IsDirectCall() {
    WytGuiBase::AnsiStr op;
    control_->GetQueryArgumentStatus("op", &op);
    // Only the first letter counts, in either case, so "d" and "D" both make a direct call.
    return WytGuiBase::AnsiChar::ToLower(op.GetChars()[0]) == 'd';
  }
};

TEST_F(GateOrderTest, APageLoadGetsItsCookiesAndSecurityHeaders) {
  SetVariable("HTTP_X_OVT_SESSIONARGUMENT", "tab-1");
  Request("ax=1");
  const GateOutcome gate = RunGate(kPageApplication);
  EXPECT_EQ(gate.status, S_OK);
  EXPECT_FALSE(gate.answered);
  // Compares the whole list, so an extra header or a changed order of the steps fails the test as
  // well.
  EXPECT_EQ(HeaderNames(),
            (std::vector<std::string>{"X-OVT-SESSIONARGUMENT", "Set-Cookie",
                                      "Content-Security-Policy", "X-XSS-Protection"}));
  EXPECT_EQ(host_->Header("X-OVT-SESSIONARGUMENT"), "tab-1");
  EXPECT_EQ(Cookie(), "lb=" + ServerIdentityDigest("10.0.0.7", "8443") + "; Path=/; HttpOnly");
  EXPECT_EQ(host_->Header("Content-Security-Policy"), "default-src https://cdn.example 'self'");
  EXPECT_EQ(host_->Header("X-XSS-Protection"), "1; mode=block");
  EXPECT_EQ(host_->status, 200);
}

TEST_F(GateOrderTest, ABrowserThatHoldsTheCookieGetsNoneAgain) {
  // Name and value are exactly those that the gate would set, so it has no reason to send the
  // cookie again.
  SetVariable("HTTP_COOKIE", "lb=" + ServerIdentityDigest("10.0.0.7", "8443"));
  Request("ax=1");
  EXPECT_EQ(RunGate(kPageApplication).status, S_OK);
  EXPECT_EQ(Cookie(), "<none>");
  EXPECT_EQ(host_->Header("X-XSS-Protection"), "1; mode=block");
}

TEST_F(GateOrderTest, AStaleClientStateEndsTheGateAfterTheCookies) {
  // The server's state is "s-7", so the client's "s-1" is out of date.
  SetVariable("HTTP_X_OVT_ACTIVESTATEID", "s-1");
  Request("ax=1");
  const GateOutcome gate = RunGate(kPageApplication);
  EXPECT_TRUE(gate.answered);
  EXPECT_EQ(host_->status, 428);
  // The cookie is there because its step runs before the state check; no policy header follows,
  // since the gate returned before that step.
  EXPECT_EQ(HeaderNames(), (std::vector<std::string>{"Set-Cookie", "X-OVT-ACTIVESTATEID"}));
}

TEST_F(GateOrderTest, TheStartApplicationIsRedirectedBeforeAnyPolicy) {
  // The start entry is scripted for this user, and the redirect takes its target from it.
  Login(kEntryListUser);
  JuxLib::CJuxAggregate entry = JuxLib::CJuxAggregate::Create(Object(kStartEntry));
  entry.SetAttributeValue(Object("JUX.1.1001.1.156288"), Object(kHome));
  const CJuxValue list = JuxLib::CJuxValueArray::FromAggregate(entry);
  JuxLib::ActionRegistry::Get().Script(JuxId_GetStartEntries, [list](JuxLib::ActionContext& call) {
    return JuxLib::SetParameter(call.method, 1, CJuxObject(), list);
  });
  Request("cd=1");
  const GateOutcome gate = RunGate(kStartApplication);
  EXPECT_TRUE(gate.answered);
  EXPECT_EQ(host_->status, 302);
  // The query's "cd=1" is carried over behind the target, so the debug switch is not lost with the
  // redirect.
  EXPECT_EQ(host_->Header("Location"), "ovtplom.dll?bx=JUX.1.2300.1.31&cd=1");
  EXPECT_TRUE(control_->IsClientDebug());
  EXPECT_EQ(host_->Header("Content-Security-Policy"), "<none>");
}

TEST_F(GateOrderTest, AScriptRequestFromAForeignPageIsRefusedWithoutPolicies) {
  SetVariable("HTTP_ORIGIN", "https://evil.example");
  // "xhr=1" makes this a script request: it gets no page headers, and the CSRF check applies
  // although it is no direct call.
  Request("xhr=1&ax=1");
  const GateOutcome gate = RunGate(kPageApplication);
  EXPECT_EQ(JuxLib::CJuxResult::GetError(gate.status), Object(JuxId_ErrCsrfRefused));
  EXPECT_EQ(host_->Header("Content-Security-Policy"), "<none>");
  EXPECT_EQ(host_->Header("X-XSS-Protection"), "<none>");
}

TEST_F(GateOrderTest, AWhiteListedOriginMayCallDirectlyWithoutTheCsrfCheck) {
  SetVariable("HTTP_ORIGIN", "https://partner.example");
  Request("op=d&xhr=1&ACTION=JUX.1.1.1.99");
  const GateOutcome gate = RunGate(kPageApplication);
  EXPECT_EQ(gate.status, S_OK);
  // The allowed origin is not empty, which is why RunGate leaves out the CSRF check and the status
  // stays good.
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(gate.allowed_origin), "https://partner.example");
}

TEST_F(GateOrderTest, ADirectCallFromAForeignOriginIsRefused) {
  SetVariable("HTTP_ORIGIN", "https://evil.example");
  // Without "xhr" the request is a direct call and a page load at once, so it gets the page
  // headers and still goes through the CSRF check.
  Request("op=d&ACTION=JUX.1.1.1.99");
  const GateOutcome gate = RunGate(kPageApplication);
  EXPECT_EQ(JuxLib::CJuxResult::GetError(gate.status), Object(JuxId_ErrCsrfRefused));
  EXPECT_TRUE(JuxLib::IsEmptyValue(gate.allowed_origin));
  EXPECT_EQ(host_->Header("X-XSS-Protection"), "1; mode=block") << "still a page load";
}

TEST_F(GateOrderTest, AFailedCookieStepSkipsTheCsrfCheckButNotTheStateCheck) {
  SetVariable("HTTP_ORIGIN", "https://evil.example");
  SetVariable("HTTP_X_OVT_ACTIVESTATEID", "s-7");
  // The cookie value cannot be built without the server's address, so the cookie step fails.
  host_->variables.erase("LOCAL_ADDR");
  Request("xhr=1");
  const GateOutcome gate = RunGate(kPageApplication);
  EXPECT_EQ(gate.status, HRESULT_FROM_WIN32(ERROR_INVALID_INDEX));
  EXPECT_FALSE(gate.answered);
  // The state id was taken over even though the status had already failed, which shows that the
  // state check still ran.
  EXPECT_EQ(control_->GetStateId().View(), "s-7");
  // The foreign origin of this script request would have been refused and reported, so an empty
  // event list proves that the check was left out.
  EXPECT_TRUE(KernelEvents().empty()) << "no CSRF refusal was reported";
}

}  // namespace

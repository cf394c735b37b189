/*
 * Checks the security headers from the configuration entries down to the response.
 * SecurityHeadersTest binds the real policy action and offers AddEntry to configure, Read to build
 * a cache and Write to collect the headers of one page load. RequestTypeTest builds on it to check
 * how friendly-URL settings choose a policy, and ExplorerModeTest to check the Internet Explorer
 * mode. Most tests work on a cache of their own; the one for failed policy reads goes through the
 * process-wide GetHTTPHeader.
 */
#include "gate/securityheaders.h"

#include "gate/contentsecuritypolicy.h"
#include "gate/testing/securitytest.h"
#include "h/juxrefs.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// These numbers have to agree with the enumeration that the code reads: 10 must resolve to
// CSPTYPE_DEFAULT and 20 to CSPTYPE_FURL, or the lookups by name below find nothing.
constexpr std::int64_t kTypeDefault = 10;
constexpr std::int64_t kTypeFriendlyUrl = 20;

// Internet Explorer 11 no longer sends "MSIE", so this text is recognizable only by its "Trident"
// part.
constexpr const char* kExplorer = "Mozilla/5.0 (Windows NT 10.0; Trident/7.0; rv:11.0) like Gecko";

TEST(HttpHeaderCacheTest, LooksUpByNameAndTypeExactly) {
  HttpHeaderCache cache;
  cache.Store(kXssProtectionHeader, {}, "1; mode=block");
  cache.Store(kCspHeader, kCspTypeDefault, "default-src 'self'");
  EXPECT_EQ(cache.Lookup(kXssProtectionHeader), "1; mode=block");
  EXPECT_EQ(cache.Lookup(kCspHeader, kCspTypeDefault), "default-src 'self'");
  // Name and type are joined into one key, so the complete key given as a name finds the same
  // value. The bare policy name below finds nothing, because Lookup does not fall back to another
  // type.
  EXPECT_EQ(cache.Lookup("Content-Security-Policy:CSPTYPE_DEFAULT"), "default-src 'self'");
  EXPECT_EQ(cache.Lookup(kCspHeader), std::nullopt);
  EXPECT_EQ(cache.Lookup(kCspHeader, "csptype_default"), std::nullopt);
  EXPECT_EQ(cache.Lookup(kCspHeader, kCspTypeFriendlyUrl), std::nullopt);
  EXPECT_EQ(cache.Lookup({}, kCspTypeDefault), std::nullopt);
}

class SecurityHeadersTest : public SecurityTest {
 protected:
  void SetUp() override {
    SecurityTest::SetUp();
    // With the real handler bound, the expected texts below check how policies are composed as
    // well as how they are stored.
    BindUseCase(JuxId_GetCspHeader, OVTZIRKGetCSPHeader);
    Configure(JuxId_xssprotection, JuxLib::CJuxString::FromCStr("1; mode=block"));
    ConfigureFlag(JuxId_cspenabled, true);
  }

  // Entries add up over the calls of one test, and the whole list is configured again each time.
  void AddEntry(std::int64_t directive, const char* sources, CspEntryOptions options = {}) {
    entries_.Append(MakeCspEntry(directive, sources, options));
    Configure(JuxId_cspentries, entries_);
  }

  // The response headers that a page load with `settings` gets.
  std::vector<std::pair<std::string, std::string>> Write(
      const HttpHeaderCache& cache, const JuxLib::CJuxValue& settings = JuxLib::CJuxValueArray(),
      const JuxLib::CJuxValue& application = Object(JuxId_StartApplication)) {
    // Cleared so that a test that writes twice sees only the headers of the latest call.
    host_->headers.clear();
    EXPECT_EQ(WriteSecurityHeaders(cache, transaction_, *control_.Get(), configuration_, settings,
                                   application),
              S_OK);
    return host_->headers;
  }

  // The cache that the configuration gives, whatever the reads answer.
  static HttpHeaderCache Read() {
    HttpHeaderCache cache;
    ReadHttpHeaderSettings(cache);
    return cache;
  }

  JuxLib::CJuxValueArray entries_;
};

// The first entry names no type and so reaches both: the default policy adds 'self',
// 'unsafe-inline' and 'unsafe-eval' to its sources, the friendly-URL policy does not. The image
// entry appears only under its own type. The report-only entry stays out of the enforced policies
// and leaves the friendly-URL type without a report-only one.
TEST_F(SecurityHeadersTest, ReadsOnePolicyPerTypeAndPolicyKind) {
  AddEntry(kScriptSrc, "https://cdn.example");
  AddEntry(kImgSrc, "data:", {.type = kTypeFriendlyUrl});
  AddEntry(kScriptSrc, "https://report.example", {.report_only = true, .type = kTypeDefault});
  const HttpHeaderCache cache = Read();
  EXPECT_EQ(cache.Lookup(kXssProtectionHeader), "1; mode=block");
  EXPECT_EQ(cache.Lookup(kCspHeader, kCspTypeDefault),
            "script-src https://cdn.example 'self' 'unsafe-inline' 'unsafe-eval'");
  EXPECT_EQ(cache.Lookup(kCspHeader, kCspTypeFriendlyUrl),
            "script-src https://cdn.example; img-src data:");
  EXPECT_EQ(cache.Lookup(kCspReportOnlyHeader, kCspTypeDefault),
            "script-src https://report.example 'self' 'unsafe-inline' 'unsafe-eval'");
  EXPECT_EQ(cache.Lookup(kCspReportOnlyHeader, kCspTypeFriendlyUrl), std::nullopt);
}

// The entry list is not empty here, so reading goes on through the types although the default type
// gets an empty policy, which is not stored.
TEST_F(SecurityHeadersTest, TypeWithoutMatchingEntriesGetsNoPolicy) {
  AddEntry(kImgSrc, "data:", {.type = kTypeFriendlyUrl});
  const HttpHeaderCache cache = Read();
  EXPECT_EQ(cache.Lookup(kCspHeader, kCspTypeDefault), std::nullopt);
  EXPECT_EQ(cache.Lookup(kCspHeader, kCspTypeFriendlyUrl), "img-src data:");
}

TEST_F(SecurityHeadersTest, WithoutEntriesOnlyTheXssHeaderIsWritten) {
  const HttpHeaderCache cache = Read();
  EXPECT_EQ(
      Write(cache),
      (std::vector<std::pair<std::string, std::string>>{{"X-XSS-Protection", "1; mode=block"}}));
}

// Every configuration read is refused, yet Write still expects S_OK: missing values shorten the
// response but do not fail it.
TEST_F(SecurityHeadersTest, FailedReadsLeaveTheirHeadersOut) {
  JuxLib::ActionRegistry::Get().Script(JuxId_GetConfigurationValue,
                                       [](JuxLib::ActionContext&) { return E_ACCESSDENIED; });
  EXPECT_TRUE(Write(Read()).empty());
}

TEST_F(SecurityHeadersTest, WritesTheHeadersAsConfiguredInOrder) {
  AddEntry(kScriptSrc, "https://cdn.example");
  AddEntry(kScriptSrc, "https://report.example", {.report_only = true});
  EXPECT_EQ(Write(Read()),
            (std::vector<std::pair<std::string, std::string>>{
                {"Content-Security-Policy",
                 "script-src https://cdn.example 'self' 'unsafe-inline' 'unsafe-eval'"},
                {"Content-Security-Policy-Report-Only",
                 "script-src https://report.example 'self' 'unsafe-inline' 'unsafe-eval'"},
                {"X-XSS-Protection", "1; mode=block"}}));
}

// GetHTTPHeader keeps its cache in a static variable that outlives a test, so the order matters:
// the failing calls must come before the first good build. The script captures `fail` by
// reference, which lets the test switch the outcome without installing it again.
TEST_F(SecurityHeadersTest, AFailedPolicyReadIsNotKept) {
  AddEntry(kScriptSrc, "https://cdn.example");
  bool fail = true;
  JuxLib::ActionRegistry::Get().Script(JuxId_GetCspHeader, [&fail](JuxLib::ActionContext& call) {
    if (fail) return E_ACCESSDENIED;
    JuxLib::CJuxObject target = call.target;
    JuxLib::CJuxTransaction transaction = call.transaction;
    return OVTZIRKGetCSPHeader(&target, &transaction, &call.method);
  });
  HttpHeaderCache cache;
  // Called directly, this fills only the local cache and leaves the process-wide one unbuilt.
  EXPECT_EQ(ReadHttpHeaderSettings(cache), E_ACCESSDENIED);
  EXPECT_EQ(cache.Lookup(kXssProtectionHeader), "1; mode=block");
  cache = GetHTTPHeader();
  EXPECT_EQ(cache.Lookup(kCspHeader, kCspTypeDefault), std::nullopt);
  EXPECT_EQ(cache.Lookup(kXssProtectionHeader), "1; mode=block") << "what was read still serves";
  fail = false;
  // The policy can appear now only if the failed build was discarded and the configuration read
  // again.
  cache = GetHTTPHeader();
  EXPECT_EQ(cache.Lookup(kCspHeader, kCspTypeDefault),
            "script-src https://cdn.example 'self' 'unsafe-inline' 'unsafe-eval'");
  fail = true;
  // Reads fail again, so a policy found here must come from the kept build.
  cache = GetHTTPHeader();
  EXPECT_TRUE(cache.Lookup(kCspHeader, kCspTypeDefault)) << "a good build is kept";
}

struct TypeCase {
  const char* name;
  // No value leaves the attribute unset, which is a different input from false even though both
  // lead to the friendly-URL policy.
  std::optional<bool> default_policy;  // JUX.1.1001.1.432043
  std::int64_t type;                   // JUX.1.1001.1.439359; 0: unset
  const char* policy;
};

void PrintTo(const TypeCase& c, std::ostream* out) { *out << c.name; }

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second copy of that base.
class RequestTypeTest : public SecurityHeadersTest, public testing::WithParamInterface<TypeCase> {};

TEST_P(RequestTypeTest, FriendlyUrlSettingsChooseThePolicy) {
  const TypeCase& c = GetParam();
  HttpHeaderCache cache;
  cache.Store(kCspHeader, kCspTypeDefault, "default");
  cache.Store(kCspHeader, kCspTypeFriendlyUrl, "furl");
  JuxLib::CJuxAggregate entry = MakeEntry({});
  if (c.default_policy) {
    entry.SetAttributeValue(Object(JuxId_callurldefaultcsp),
                            JuxLib::CJuxBoolean::FromBool(*c.default_policy));
  }
  if (c.type != 0)
    entry.SetAttributeValue(Object(JuxId_callurlcsptype), JuxLib::CJuxEnum::FromInt64(c.type));
  JuxLib::CJuxValueArray settings;
  settings.Append(entry);
  Write(cache, settings);
  EXPECT_EQ(host_->Header("Content-Security-Policy"), c.policy);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, RequestTypeTest,
    testing::Values(TypeCase{"DefaultPolicyFlag", true, 0, "default"},
                    TypeCase{"NoDefaultPolicyFlag", false, 0, "furl"},
                    TypeCase{"UnsetFlag", std::nullopt, 0, "furl"},
                    TypeCase{"TypeWinsOverFlag", true, kTypeFriendlyUrl, "furl"},
                    TypeCase{"TypeWinsOverMissingFlag", std::nullopt, kTypeDefault, "default"},
                    TypeCase{"UnknownType", std::nullopt, 99, "<none>"}));

TEST_F(SecurityHeadersTest, NoFriendlyUrlSettingsMeanTheDefaultPolicy) {
  HttpHeaderCache cache;
  cache.Store(kCspHeader, kCspTypeDefault, "default");
  cache.Store(kCspHeader, kCspTypeFriendlyUrl, "");
  Write(cache);
  EXPECT_EQ(host_->Header("Content-Security-Policy"), "default");
  JuxLib::CJuxValueArray settings;
  // An entry with neither type nor flag selects the friendly-URL policy, whose stored text is
  // empty.
  settings.Append(MakeEntry({}));
  EXPECT_TRUE(Write(cache, settings).empty()) << "an empty policy writes no header";
}

class ExplorerModeTest : public SecurityHeadersTest {
 protected:
  void SetUp() override {
    SecurityHeadersTest::SetUp();
    SetVariable("HTTP_USER_AGENT", kExplorer);
    ConfigureFlag(JuxId_iemode, true);
  }

  void Except(JuxLib::ObjectId application, bool inactive) {
    exceptions_.Append(MakeEntry({{JuxId_ieexceptionapplication, Object(application)},
                                  {JuxId_entryinactive, JuxLib::CJuxBoolean::FromBool(inactive)}}));
    Configure(JuxId_ieexceptions, exceptions_);
  }

  bool Mode(const JuxLib::CJuxValue& application = Object(JuxId_StartApplication)) {
    // The mode is inverted before each write. If Write left it alone, two calls in a row would
    // give opposite answers, so the repeated expectations show that it is really set.
    control_->SetInternetExplorerMode(!control_->IsInternetExplorerMode());
    Write(HttpHeaderCache(), JuxLib::CJuxValueArray(), application);
    return control_->IsInternetExplorerMode();
  }

  JuxLib::CJuxValueArray exceptions_;
};

TEST_F(ExplorerModeTest, ExplorerGetsTheModeUnlessAnActiveEntryExceptsTheApplication) {
  EXPECT_TRUE(Mode());
  Except(JuxId_StartApplication, true);
  Except(JuxId_MenuStart, false);
  EXPECT_TRUE(Mode()) << "the entry for the application is inactive";
  // The list now holds an inactive entry for the start application, an active one for the menu and
  // an active one for the start application. The first is skipped, and the third excepts the start
  // application; the second does the same for the menu.
  Except(JuxId_StartApplication, false);
  EXPECT_FALSE(Mode());
  EXPECT_FALSE(Mode(Object(JuxId_MenuStart)));
}

TEST_F(ExplorerModeTest, NeedsExplorerAnApplicationAndTheSwitch) {
  // A blank application turns the mode off although the browser and the switch would allow it.
  EXPECT_FALSE(Mode(JuxLib::CJuxValue()));
  ConfigureFlag(JuxId_iemode, false);
  EXPECT_FALSE(Mode());
}

// The switch is on and an application is given, so the user agent alone decides.
TEST_F(ExplorerModeTest, OtherBrowsersNeverGetTheMode) {
  SetVariable("HTTP_USER_AGENT", "Mozilla/5.0 Firefox/128.0");
  EXPECT_FALSE(Mode());
}

// This text has no "Trident" part, so "MSIE" by itself must be enough.
TEST_F(ExplorerModeTest, OlderExplorersAreToldByMsie) {
  SetVariable("HTTP_USER_AGENT", "Mozilla/4.0 (compatible; MSIE 8.0)");
  EXPECT_TRUE(Mode());
}

}  // namespace

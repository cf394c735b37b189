/*
 * Calls both use cases as kernel actions on the test configuration, so the arguments pass through
 * numbered parameters as they do for a kernel caller. Tests collect entries with Add; Header hands
 * them over and leaves the HRESULT and the answered list in the fixture. The next Header call
 * overwrites both, so a test checks them right after the call they belong to. The test of the
 * sources syntax calls its function directly.
 */
#include "gate/contentsecuritypolicy.h"

#include "gate/testing/securitytest.h"
#include "h/juxrefs.h"
#include "input/webconfig.h"
#include "juxlib/result.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

constexpr JuxLib::ObjectId kGuardAction = JuxLib::MakeId(1001, 990002);

class CspTest : public SecurityTest {
 protected:
  void SetUp() override {
    SecurityTest::SetUp();
    BindUseCase(JuxId_GetCspHeader, OVTZIRKGetCSPHeader);
    BindUseCase(kGuardAction, OVTZIRKAttrCSPDirectivesSet);
  }

  // Entries pile up over a test: a later Header call sees the earlier ones too, until entries_ is
  // cleared.
  void Add(std::int64_t directive, const char* sources, CspEntryOptions options = {}) {
    entries_.Append(MakeCspEntry(directive, sources, options));
  }

  // The header text the use case answers for the entries; none when it
  // leaves parameter 4 unset.
  std::optional<std::string> Header(bool report_only = false, std::int64_t type = 0,
                                    std::int64_t directive = 0) {
    // Parameter 1 is in and out, so the action gets a local value to write to, not entries_.
    JuxLib::CJuxValue list = entries_;
    JuxLib::CJuxValue report_only_value = JuxLib::CJuxBoolean::FromBool(report_only);
    // Directive 0 leaves this value blank, which the use case takes as all directives. Type 0
    // likewise stands for kCspTypeAny.
    JuxLib::CJuxValue directive_value;
    if (directive != 0) directive_value = JuxLib::CJuxEnum::FromInt64(directive);
    JuxLib::CJuxValue text = JuxLib::CJuxValue::Unset();
    JuxLib::CJuxValue type_value;
    if (type != 0) type_value = JuxLib::CJuxEnum::FromInt64(type);
    JuxLib::CJuxValue* arguments[] = {&list, &report_only_value, &directive_value, &text,
                                      &type_value};
    // Bit n-1 of the mask marks parameter n as answered: 0b1001 names 1 (the entries) and 4 (the
    // text).
    result_ =
        configuration_.CallActionEx(transaction_, Object(JuxId_GetCspHeader), 5, 0b1001, arguments);
    answered_entries_ = list;
    if (!JuxLib::HasValue(text)) return std::nullopt;
    EXPECT_EQ(text.GetValueCount(), 1u);
    return JuxLib::CJuxString::GetChars(text);
  }

  JuxLib::CJuxValueArray entries_;
  // Starts as a failure, so a check for S_OK cannot pass before Header has run.
  HRESULT result_ = E_UNEXPECTED;
  JuxLib::CJuxValue answered_entries_;
};

TEST_F(CspTest, MergesEntriesOfOneDirectiveWithTheDefaultSources) {
  Add(kScriptSrc, "a b");
  // "b" is already collected, so this entry adds just "c": a b c.
  Add(kScriptSrc, "b c");
  EXPECT_EQ(Header(), "script-src a b c 'self' 'unsafe-inline' 'unsafe-eval'");
  EXPECT_EQ(Header(false, kCspTypeWithoutDefaults), "script-src a b c");
  EXPECT_EQ(result_, S_OK);
}

TEST_F(CspTest, KeepsTheDirectivesInTheOrderOfTheEntries) {
  Add(kDefaultSrc, "https://cdn.example");
  Add(kStyleSrc, "https://fonts.example");
  Add(kFrameAncestors, "'none'");
  // Joins the first entry's place at the front instead of opening a second default-src.
  // frame-ancestors does not end in "-src" and so gets no 'self'.
  Add(kDefaultSrc, "data:");
  EXPECT_EQ(Header(),
            "default-src https://cdn.example data: 'self'; "
            "style-src https://fonts.example 'self' 'unsafe-inline'; frame-ancestors 'none'");
}

TEST_F(CspTest, ComparesSourcesAsWholeTokens) {
  Add(kImgSrc, "https://img.example.com.evil.org");
  // A substring search would lose the first two sources, as the text collected before contains
  // both. The double space must not yield an empty source.
  Add(kImgSrc, "https://img.example.com img.example.com  https://img.example.com.evil.org");
  EXPECT_EQ(Header(false, kCspTypeWithoutDefaults),
            "img-src https://img.example.com.evil.org https://img.example.com img.example.com");
}

TEST_F(CspTest, NoneAndSelfSuppressOnlyTheSelfSource) {
  Add(kScriptSrc, "'none'");
  Add(kImgSrc, "'self' data:");
  // 'none' keeps 'self' away but not the script defaults, and a 'self' already given is not
  // repeated.
  EXPECT_EQ(Header(), "script-src 'none' 'unsafe-inline' 'unsafe-eval'; img-src 'self' data:");
}

TEST_F(CspTest, UnmergedDirectiveKeepsItsFirstEntry) {
  Add(kReportUri, "/csp/first");
  Add(kReportUri, "/csp/second");
  // Merged, the text would end in "/csp/first /csp/second". Defaults are on here, yet a directive
  // without "-src" gets no 'self'.
  EXPECT_EQ(Header(), "report-uri /csp/first");
}

TEST_F(CspTest, SelectsEntriesByPolicyTypeDirectiveAndActivity) {
  Add(kScriptSrc, "enforced");
  Add(kScriptSrc, "reported", {.report_only = true});
  Add(kScriptSrc, "furl", {.type = kCspTypeWithoutDefaults});
  Add(kScriptSrc, "off", {.inactive = true});
  Add(kImgSrc, "img");
  // "enforced" names no type and so applies to type 20 as well, next to "furl", which is bound to
  // it.
  EXPECT_EQ(Header(false, kCspTypeWithoutDefaults), "script-src enforced furl; img-src img");
  EXPECT_EQ(Header(true, kCspTypeWithoutDefaults), "script-src reported");
  EXPECT_EQ(Header(false, kCspTypeAny, kImgSrc), "img-src img 'self'");
  // The one img-src entry belongs to the enforced policy, so nothing is left and parameter 4 stays
  // unset.
  EXPECT_EQ(Header(true, kCspTypeAny, kImgSrc), std::nullopt);
  EXPECT_EQ(result_, S_OK);
}

TEST_F(CspTest, ReadsTheConfiguredEntriesWhenGivenNone) {
  Add(kDefaultSrc, "configured");
  Configure(JuxId_cspentries, entries_);
  // An empty list is what makes the use case turn to the configured entries.
  entries_.Clear();
  EXPECT_EQ(Header(), std::nullopt) << "the policy is not switched on";
  EXPECT_EQ(result_, E_FAIL) << "the switch is not configured";

  // A switch that reads as off is a normal answer: S_OK, no text and no entries handed back.
  ConfigureFlag(JuxId_cspenabled, false);
  EXPECT_EQ(Header(), std::nullopt);
  EXPECT_EQ(result_, S_OK);
  EXPECT_EQ(answered_entries_.GetValueCount(), 0u);

  ConfigureFlag(JuxId_cspenabled, true);
  EXPECT_EQ(Header(), "default-src configured 'self'");
  // The entries read from the configuration come back through parameter 1.
  EXPECT_EQ(answered_entries_.GetValueCount(), 1u);
}

TEST(CspSourcesTest, RefusesWhatBreaksTheHeaderSyntax) {
  EXPECT_TRUE(IsValidCspSources("'self' https://a.example\t*.b.example"));
  EXPECT_TRUE(IsValidCspSources(""));
  // "," and ";" separate policies and directives, so "a; script-src *" would add a directive of
  // its own; a line break would end the header line. The last two lie outside printable ASCII,
  // 0x7f just above its end.
  for (const char* bad : {"a, b", "a; script-src *", "a\nb", "a\rb", "caf\xc3\xa9", "a\x7f"}) {
    EXPECT_FALSE(IsValidCspSources(bad)) << bad;
  }
}

TEST_F(CspTest, GuardRejectsTheListAtTheFirstBadEntryWithTheObjectName) {
  Add(kScriptSrc, "a\tb");
  JuxLib::CJuxValue target = Object(JuxId_DefaultWebConfiguration);
  JuxLib::CJuxValue list = entries_;
  JuxLib::CJuxValue* arguments[] = {&target, &list};
  EXPECT_EQ(configuration_.CallActionEx(transaction_, Object(kGuardAction), 2, 0, arguments), S_OK);

  Add(kStyleSrc, "x; script-src *");
  // arguments holds the address of list, so assigning to it changes what the next call passes.
  list = entries_;
  const HRESULT refused =
      configuration_.CallActionEx(transaction_, Object(kGuardAction), 2, 0, arguments);
  EXPECT_EQ(JuxLib::CJuxResult::GetError(refused), Object(JuxId_ErrInvalidValue));
  EXPECT_NE(std::string(JuxLib::CJuxResult::GetResultString(refused).GetChars())
                .find("DefaultWebConfiguration"),
            std::string::npos);
}

}  // namespace

/*
 * Checks which texts are accepted as a return target: fixed closing scripts, named JSON callbacks,
 * and addresses that are relative or of a known origin. One parameterized test runs three tables
 * through IsAllowedReturnUrl, with IsKnownOrigin answering for absolute addresses. Plain tests
 * cover the comparison of closing scripts and the split of a text into its kind of target. The
 * SecureRUTest fixture then exercises the word filter with its trace file, and the check whose
 * origins come from the configuration.
 */
#include "gate/returnurl.h"

#include "gate/testing/securitytest.h"
#include "h/juxrefs.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct ReturnUrlCase {
  const char* text;
  bool allowed;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReturnUrlCase; without it a failing row would be printed as raw bytes.
void PrintTo(const ReturnUrlCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

// Origins of absolute addresses: the server's own and one partner.
bool IsKnownOrigin(const Origin& origin) {
  return origin == ParseOrigin("https://www.example.com") ||
         origin == ParseOrigin("https://partner.example");
}

class IsAllowedReturnUrlTest : public testing::TestWithParam<ReturnUrlCase> {};

TEST_P(IsAllowedReturnUrlTest, KeepsOnlySafeReturnValues) {
  EXPECT_EQ(IsAllowedReturnUrl(GetParam().text, IsKnownOrigin), GetParam().allowed);
}

// The scheme is matched without regard to case, but the script after it must match exactly:
// "window.close();" fails for its extra semicolon, while "zirkreq.authentication.conclude();"
// passes with its own. The rows with a tab inside the scheme or a control character before it
// matter because browsers drop these characters and would still see "javascript:".
INSTANTIATE_TEST_SUITE_P(
    Scripts, IsAllowedReturnUrlTest,
    testing::Values(ReturnUrlCase{"javascript:window.close()", true},
                    ReturnUrlCase{"JavaScript:window.parent.close()", true},
                    ReturnUrlCase{"  javascript:window.close()  ", true},
                    ReturnUrlCase{"jscbk:zirkclosewindow(true)", true},
                    ReturnUrlCase{"CBK:zirkreq.authentication.conclude();", true},
                    ReturnUrlCase{"javascript:window.close();", false},
                    ReturnUrlCase{"javascript:WINDOW.CLOSE()", false},
                    ReturnUrlCase{"javascript:alert(1)", false},
                    ReturnUrlCase{"JAVASCRIPT:alert(1)", false},
                    ReturnUrlCase{"  \tjavascript:alert(1)", false},
                    ReturnUrlCase{"java\tscript:alert(1)", false},
                    ReturnUrlCase{"\x01javascript:alert(1)", false}, ReturnUrlCase{"cbk:", false},
                    ReturnUrlCase{"vbscript:msgbox(1)", false},
                    ReturnUrlCase{"data:text/html,<script>alert(1)</script>", false}));

// A callback is a dotted path of names, where "$" and "_" count as letters. Each part must be
// non-empty and must not begin with a digit, so "app..done", "app." and "2fast" fail, as do calls,
// statements and index brackets.
INSTANTIATE_TEST_SUITE_P(JsonCallbacks, IsAllowedReturnUrlTest,
                         testing::Values(ReturnUrlCase{"jsoncbk:done", true},
                                         ReturnUrlCase{"jsoncbk:app.$handlers._done2", true},
                                         ReturnUrlCase{"jsoncbk:", false},
                                         ReturnUrlCase{"jsoncbk:app..done", false},
                                         ReturnUrlCase{"jsoncbk:app.", false},
                                         ReturnUrlCase{"jsoncbk:2fast", false},
                                         ReturnUrlCase{"jsoncbk:done()", false},
                                         ReturnUrlCase{"jsoncbk:done;alert(1)", false},
                                         ReturnUrlCase{"jsoncbk:a[\"b\"]", false}));

INSTANTIATE_TEST_SUITE_P(
    Addresses, IsAllowedReturnUrlTest,
    testing::Values(
        ReturnUrlCase{"", true}, ReturnUrlCase{"/ovt/start?ax=1", true},
        ReturnUrlCase{"start.html#top", true}, ReturnUrlCase{"https://www.example.com/ovt/", true},
        ReturnUrlCase{" HTTPS://www.example.com:443/ovt/", true},
        ReturnUrlCase{"https://partner.example/back", true},
        ReturnUrlCase{"http://www.example.com/ovt/", false},
        ReturnUrlCase{"https://evil.example/", false},
        ReturnUrlCase{"https://www.example.com.evil.example/", false},
        ReturnUrlCase{"https://www.example.com@evil.example/", false},
        ReturnUrlCase{"https:evil.example", false}, ReturnUrlCase{"//evil.example", false},
        ReturnUrlCase{"  //evil.example/x", false}, ReturnUrlCase{"/\\evil.example", false},
        ReturnUrlCase{"\\\\evil.example", false}, ReturnUrlCase{"ftp://www.example.com/", false},
        ReturnUrlCase{"a:b", false}));

// The argument comes without its scheme. "window.close" is only the beginning of an accepted text,
// so a prefix comparison would wrongly let it through.
TEST(IsClosingScriptTest, ComparesWholeTexts) {
  EXPECT_TRUE(IsClosingScript("zirkreq.authentication.conclude();"));
  EXPECT_FALSE(IsClosingScript("window.close"));
  EXPECT_FALSE(IsClosingScript(""));
}

// At most one field is filled per text, and none for the empty one. A script callback loses its
// scheme and the blanks around it, whereas a JSON callback keeps its "jsoncbk:" prefix.
TEST(SplitReturnUrlTest, TellsCallbacksFromAddresses) {
  const struct {
    const char* text;
    const char* script_callback;
    const char* json_callback;
    const char* address;
  } cases[] = {
      {"javascript:window.close()", "window.close()", "", ""},
      {" JavaScript:window.close() ", "window.close()", "", ""},
      {"jscbk:zirkclosewindow(true)", "zirkclosewindow(true)", "", ""},
      {"cbk:window.parent.close()", "window.parent.close()", "", ""},
      {"jsoncbk:app.done", "", "jsoncbk:app.done", ""},
      {"/ovt/start?ax=1", "", "", "/ovt/start?ax=1"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    const ReturnTarget target = SplitReturnUrl(c.text);
    EXPECT_EQ(target.script_callback, c.script_callback) << c.text;
    EXPECT_EQ(target.json_callback, c.json_callback) << c.text;
    EXPECT_EQ(target.address, c.address) << c.text;
  }
}

class SecureRUTest : public SecurityTest {};

TEST_F(SecureRUTest, EmptiesScriptsWithBlockedWordsAndTracesThem) {
  const std::filesystem::path trace = Dir() / "trace.log";
  SetSetting("OVT_TRACE", trace.string());
  // The words are found anywhere in the text: "retrieval()" is emptied because it ends in
  // "eval()".
  for (std::string blocked : {"retrieval()", "document.write(1)", "x.createElement('a')",
                              "zirk_resource.x", "new ActiveXObject()", "Components.y"}) {
    EXPECT_EQ(SecureRU(blocked), "");
  }
  std::string kept = "window.close()";
  EXPECT_EQ(SecureRU(kept), "window.close()");
  // The words are matched with their case, and script names are case-sensitive too, so "EVAL(1)"
  // is kept.
  std::string upper = "EVAL(1)";
  EXPECT_EQ(SecureRU(upper), "EVAL(1)");
  EXPECT_NE(ReadFile(trace.string()).find("SecureRU: return url [document.write(1)] blocked"),
            std::string::npos);
}

// The kernel's answers: the server's own origin for the current user and
// the CORS white list of the default configuration.
TEST_F(SecureRUTest, KernelDecidesTheOwnAndAllowedOrigins) {
  Configure(JuxId_corswhitelist, Strings({R"(https://partner\.example)"}));
  EXPECT_TRUE(IsAllowedScriptReturnUrl("https://www.example.com/ovt/x"));
  EXPECT_TRUE(IsAllowedScriptReturnUrl("https://partner.example/"));
  EXPECT_FALSE(IsAllowedScriptReturnUrl("https://partner.example.evil.org/"));
  EXPECT_TRUE(IsAllowedScriptReturnUrl("javascript:window.close()"));
  // Without a web address there is no own origin left, so the address accepted above is now
  // refused.
  web_address_.clear();
  EXPECT_FALSE(IsAllowedScriptReturnUrl("https://www.example.com/ovt/x"));
}

}  // namespace

/*
 * Checks the setting parser and the server digest directly, then both cookie checks against a fake
 * host whose server variables and response headers the tests control. The fixtures build on each
 * other: ContentCookieTest attaches a control to the host, and ContainerCookieTest adds a user
 * with an environment of its own. Most outcomes are read back through Written, which masks the
 * expiry date so that the rest of the header can be compared exactly.
 */
#include "gate/contentcookies.h"

#include "gate/testing/cookietest.h"
#include "h/juxrefs.h"
#include "h/testing/usermodel.h"
#include "input/webconfig.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "request/testing/fakehost.h"
#include "request/zirkcontrol.h"
#include "wytsec/digest.h"
#include "wytsec/secencoding.h"

#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <thread>

namespace {

using JuxLib::CJuxValue;
using JuxLib::MakeId;
using TestingHost::FullHost;

struct ParseCase {
  const char* text;
  const char* name;
  std::uint32_t minutes;
  bool by_user_address;
};

void PrintTo(const ParseCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class ParseContentSwitchSettingTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseContentSwitchSettingTest, SplitsNameLifetimeAndSource) {
  const ParseCase& c = GetParam();
  const ContentSwitchSetting setting = ParseContentSwitchSetting(c.text);
  EXPECT_EQ(setting.name, c.name);
  EXPECT_EQ(setting.lifetime_minutes, c.minutes);
  EXPECT_EQ(setting.by_user_address, c.by_user_address);
}

// The cases pin the order of parsing. "lb+60=USERADDRESS" gives 60 minutes, but in
// "lb=USERADDRESS+60" the "+60" belongs to the source and the lifetime stays 360. "lb+abc" gives
// 0, not the default, and an unknown source such as "server" is ignored.
INSTANTIATE_TEST_SUITE_P(Settings, ParseContentSwitchSettingTest,
                         testing::Values(ParseCase{"lb", "lb", 360, false},
                                         ParseCase{"lb+60", "lb", 60, false},
                                         ParseCase{"lb+60=USERADDRESS", "lb", 60, true},
                                         ParseCase{"lb=USERADDRESS+60", "lb", 360, true},
                                         ParseCase{"lb+abc", "lb", 0, false},
                                         ParseCase{"lb=server", "lb", 360, false},
                                         ParseCase{"lb=byUSERADDRESS", "lb", 360, true},
                                         ParseCase{"USERADDRESS", "USERADDRESS", 360, false},
                                         ParseCase{"lb=useraddress", "lb", 360, false}));

TEST(ServerIdentityDigestTest, JoinsAddressAndPortWhenThereIsAPort) {
  auto digest = [](const char* text) {
    return WytOssSec::CreateDigest(text, WytOssSec::kDigestSha512,
                                   WytOssSec::kSecEncodingBase64Url);
  };
  // The expected text is spelled out with its hyphen, so a change of separator or of part order
  // fails here. Such a change would also alter the value every browser has to hold.
  EXPECT_EQ(ServerIdentityDigest("10.0.0.7", "8443"), digest("10.0.0.7-8443"));
  EXPECT_EQ(ServerIdentityDigest("10.0.0.7", ""), digest("10.0.0.7"));
  EXPECT_NE(ServerIdentityDigest("10.0.0.7", "8443"), ServerIdentityDigest("10.0.0.8", "8443"));
}

// A request through a control, the cookie settings configured blank.
class ContentCookieTest : public CookieTest {
 protected:
  static constexpr const char* kServer = "10.0.0.7";
  static constexpr const char* kPort = "8443";

  void SetUp() override {
    CookieTest::SetUp();
    ConfigureCookieSettings({});
    host_->variables["LOCAL_ADDR"] = kServer;
    host_->variables["SERVER_PORT"] = kPort;
    // Tests go on changing `host_->variables` after this point; the checks read them when they are
    // called, not when the request is attached.
    control_->AttachRequest(host_.Get());
  }

  void ConfigureSetting(const char* text) {
    Configure(JuxId_contentswitchcookie, JuxLib::CJuxString::FromCStr(text));
  }

  // The default is a null object, which is enough while the setting takes its value from the
  // server and not from the user.
  HRESULT CheckContentSwitch(const JuxLib::CJuxObject& user = JuxLib::CJuxObject()) {
    return CheckContentSwitchCookie(transaction_, *control_.Get(),
                                    Object(JuxId_DefaultWebConfiguration), user);
  }

  // The Set-Cookie header without its date; "<none>" when none was added.
  std::string Written() const {
    // The pattern stops at the next ";", so the path and HttpOnly parts stay in the compared text.
    // A lifetime therefore cannot be verified through this string.
    return std::regex_replace(host_->Header("Set-Cookie"), std::regex("; Expires=[^;]*"),
                              "; Expires=<date>");
  }

  std::string ServerCookie(const char* name) const {
    // Takes the digest from the production function; its exact input is pinned by
    // ServerIdentityDigestTest.
    return std::string(name) + "=" + ServerIdentityDigest(kServer, kPort) +
           "; Expires=<date>; Path=/; HttpOnly";
  }

  // Members are destroyed in reverse order, so the control's pointer goes before the host's.
  ComPtr<ComObject<FullHost>> host_ = ComObject<FullHost>::Create();
  ComPtr<ComObject<CZIRKControl>> control_ = ComObject<CZIRKControl>::Create();
  const JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
};

TEST_F(ContentCookieTest, BareNameWritesTheServerDigest) {
  ConfigureSetting("lb");
  ASSERT_EQ(CheckContentSwitch(), S_OK);
  EXPECT_EQ(Written(), ServerCookie("lb"));
}

TEST_F(ContentCookieTest, UserAddressSourceWritesTheUsersAddress) {
  ConfigureSetting("lb+60=USERADDRESS");
  const JuxLib::CJuxObject user = Object(JuxId_TxVarEngine);
  ASSERT_EQ(CheckContentSwitch(user), S_OK);
  // The value is the address of the object passed as `user`, in text form, and "+60" has not
  // leaked into the name.
  EXPECT_EQ(Written(), "lb=JUX.1.1001.1.32400; Expires=<date>; Path=/; HttpOnly");
}

// The cookies a browser that holds many sends before the one looked for:
// far more than the 200 characters a host may be asked for.
const std::string kLongCookie = [] {
  // Ten entries of 95 characters and thirty of 96 make 3830 characters ahead of the cookie under
  // test. The constant stands above the suites that use it because dynamic initialisation within a
  // file runs from top to bottom.
  std::string cookies;
  for (int i = 0; i < 40; ++i) {
    cookies += "c" + std::to_string(i) + "=" + std::string(90, 'x') + "; ";
  }
  return cookies;
}();

// "@" in `cookies` marks the place of the server digest, which the test fills in when it runs.
struct BrowserCase {
  std::string cookies;
  bool written;
};

void PrintTo(const BrowserCase& c, std::ostream* out) { *out << '"' << c.cookies << '"'; }

class ContentSwitchBrowserTest : public ContentCookieTest,
                                 public testing::WithParamInterface<BrowserCase> {};

TEST_P(ContentSwitchBrowserTest, WritesOnlyWhenTheBrowserLacksTheValue) {
  const std::string expected = ServerIdentityDigest(kServer, kPort);
  // The digest serves as a replacement pattern, where "$" would be special; the Base64Url alphabet
  // does not contain it.
  host_->variables["HTTP_COOKIE"] =
      std::regex_replace(GetParam().cookies, std::regex("@"), expected);
  ConfigureSetting("lb");
  ASSERT_EQ(CheckContentSwitch(), S_OK);
  EXPECT_EQ(Written(), GetParam().written ? ServerCookie("lb") : "<none>");
  // A hint of 0 is the request for the full length. With a fixed limit, the cookie behind the long
  // header would be cut off and written again on each request.
  for (const ULONG hint : host_->length_hints) {
    EXPECT_EQ(hint, 0u) << "every read asks for the whole value";
  }
}

// "lbx=@" and "lb:@" carry the right digest but not under the exact name followed by "=", so both
// count as missing. The long headers are tried with a right and a wrong value, to show that the
// cookie at the end is really found and compared.
INSTANTIATE_TEST_SUITE_P(Cookies, ContentSwitchBrowserTest,
                         testing::Values(BrowserCase{"lb=@", false},
                                         BrowserCase{"a=1; lb=@", false},
                                         BrowserCase{"lb=other", true}, BrowserCase{"lbx=@", true},
                                         BrowserCase{"lb:@", true},
                                         BrowserCase{kLongCookie + "lb=@", false},
                                         BrowserCase{kLongCookie + "lb=other", true}));

TEST_F(ContentCookieTest, ServerWithoutPortDigestsTheAddressAlone) {
  // The variable is present but blank, which is not a failed read: the digest is then made without
  // a hyphen.
  host_->variables["SERVER_PORT"] = "";
  ConfigureSetting("lb+60");
  ASSERT_EQ(CheckContentSwitch(), S_OK);
  EXPECT_EQ(Written(),
            "lb=" + ServerIdentityDigest(kServer, "") + "; Expires=<date>; Path=/; HttpOnly");
}

TEST_F(ContentCookieTest, UnreadableServerAddressFailsWithoutCookie) {
  // With the variable gone the host's read fails, and its error has to come back unchanged, with
  // no cookie made from an empty digest.
  host_->variables.erase("LOCAL_ADDR");
  ConfigureSetting("lb");
  EXPECT_EQ(CheckContentSwitch(), HRESULT_FROM_WIN32(ERROR_INVALID_INDEX));
  EXPECT_EQ(Written(), "<none>");
}

TEST_F(ContentCookieTest, UnsetSettingWritesNothing) {
  // A blank value is a successful read and means that no cookie is wanted.
  Configure(JuxId_contentswitchcookie, CJuxValue());
  EXPECT_EQ(CheckContentSwitch(), S_OK);
  EXPECT_EQ(Written(), "<none>");
}

TEST_F(ContentCookieTest, UnreadableSettingFailsTheRequestAndIsReported) {
  // The setting is not configured at all here, unlike the blank one in UnsetSettingWritesNothing,
  // so the read itself fails.
  EXPECT_EQ(CheckContentSwitch(), E_FAIL);
  EXPECT_EQ(Written(), "<none>");
  const std::vector<nlohmann::json> sent = journal_.Lines("APMEventStr");
  // Must stop the test on a wrong count, since the lines below index the first event.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["event"], 100);
  EXPECT_EQ(sent[0]["kind"], 16);
  EXPECT_EQ(sent[0]["text"],
            "CheckContentSwitchCookie: Cannot read contentswitchcookie from default configuration");
}

TEST_F(ContentCookieTest, FailedWriteIsTheResult) {
  // No browser cookie is set up, so the check gets as far as writing and meets this error.
  host_->add_header_result = E_ACCESSDENIED;
  ConfigureSetting("lb");
  EXPECT_EQ(CheckContentSwitch(), E_ACCESSDENIED);
}

// The container switch of the signed-in user's environment.
class ContainerCookieTest : public ContentCookieTest {
 protected:
  static constexpr JuxLib::ObjectId kComponent = MakeId(2100, 1);
  static constexpr JuxLib::ObjectId kEnvironmentClass = MakeId(2100, 2);
  static constexpr JuxLib::ObjectId kEnvironment = MakeId(2100, 3);
  static constexpr JuxLib::ObjectId kUser = MakeId(2100, 4);

  // `inContainer` blank: the environment holds no switch.
  void BuildUser(const CJuxValue& in_container) {
    JuxLib::ModelBuilder b;
    b.SetEntry("container");
    b.Component(kComponent, "CONTAINERTEST", 1, 2100);
    b.Class(kEnvironmentClass, "TestEnvironment", {JuxLib::Meta::kUserEnvironment},
            {JuxId_envcontainer});
    b.Object(kEnvironment, kEnvironmentClass);
    // Skipping the call leaves the attribute absent, which is what sends the check on to the
    // user's model.
    if (!JuxLib::IsEmptyValue(in_container)) b.Set(kEnvironment, JuxId_envcontainer, in_container);
    b.User(kUser, "containeruser", {}, kEnvironment);
    // ASSERT_TRUE needs a void function and leaves only this helper when it fails; the calling
    // test carries on.
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // Has the user's model answer `value` for every reference.
  void ScriptUserAnswer(const CJuxValue& value) {
    ScriptUserModelAnswer(Object(JuxId_TxVarEngine), value);
  }

  // Runs the check as the user, on a thread of its own.
  HRESULT CheckContainer() {
    // A failed login assertion returns from the lambda alone, so this initial value is what then
    // makes the caller's S_OK check fail.
    HRESULT result = E_UNEXPECTED;
    std::thread([&] {
      const JuxLib::CJuxObject user = Object(kUser);
      ASSERT_EQ(JuxLib::CJuxRuntime::Login(user), S_OK);
      // The thread is joined before the function returns, so the locals captured by reference
      // outlive it.
      result = CheckContainerCookie(transaction_, *control_.Get(), user);
    }).join();
    return result;
  }
};

struct ContainerCase {
  int in_container;  // -1: no switch
  std::string cookies;
  const char* written;
};

void PrintTo(const ContainerCase& c, std::ostream* out) {
  *out << "switch " << c.in_container << ", cookies \"" << c.cookies << '"';
}

class ContainerSwitchTest : public ContainerCookieTest,
                            public testing::WithParamInterface<ContainerCase> {};

TEST_P(ContainerSwitchTest, FollowsTheEnvironment) {
  const ContainerCase& c = GetParam();
  // The sign is tested first because -1 converted to bool would be true.
  BuildUser(c.in_container < 0 ? CJuxValue() : JuxLib::CJuxBoolean::FromBool(c.in_container));
  host_->variables["HTTP_COOKIE"] = c.cookies;
  ASSERT_EQ(CheckContainer(), S_OK);
  EXPECT_EQ(Written(), c.written);
}

// With the switch on, the cookie is written even if the browser already sends "1". With it off,
// "0" is written only if a cookie of exactly this name arrives, so "WSCONTAINERS=1" does not
// count. Without a switch, an existing cookie is left alone.
INSTANTIATE_TEST_SUITE_P(
    Switches, ContainerSwitchTest,
    testing::Values(
        ContainerCase{1, "", "WSCONTAINER=1; Expires=<date>; Path=/; HttpOnly"},
        ContainerCase{1, "WSCONTAINER=1", "WSCONTAINER=1; Expires=<date>; Path=/; HttpOnly"},
        ContainerCase{0, "a=1; WSCONTAINER=1", "WSCONTAINER=0; Expires=<date>; Path=/; HttpOnly"},
        ContainerCase{0, "", "<none>"}, ContainerCase{0, "WSCONTAINERS=1", "<none>"},
        ContainerCase{0, kLongCookie + "WSCONTAINER=1",
                      "WSCONTAINER=0; Expires=<date>; Path=/; HttpOnly"},
        ContainerCase{-1, "WSCONTAINER=1", "<none>"}));

TEST_F(ContainerCookieTest, UnsetSwitchAsksTheUsersModel) {
  BuildUser(CJuxValue());
  ScriptUserAnswer(JuxLib::CJuxBoolean::FromBool(true));
  ASSERT_EQ(CheckContainer(), S_OK);
  EXPECT_EQ(Written(), "WSCONTAINER=1; Expires=<date>; Path=/; HttpOnly");
  // One call proves that the model is asked once, and the assertion guards the index used below.
  ASSERT_EQ(JuxLib::ActionRegistry::Get().GetCalls(JuxId_AnswerUserValue).size(), 1u);
  JuxLib::CJuxObject reference;
  reference.Assign(JuxLib::ActionRegistry::Get().GetCalls(JuxId_AnswerUserValue)[0].arguments[0]);
  EXPECT_EQ(reference.GetID(), JuxId_ContainerReference);
}

TEST_F(ContainerCookieTest, AnUnreadableCookieHeaderIsNothingToDo) {
  // This test sets no HTTP_COOKIE. With the switch off, a header that cannot be read counts as no
  // cookie and gives S_OK, whereas an unreadable LOCAL_ADDR fails the content-switch check.
  BuildUser(JuxLib::CJuxBoolean::FromBool(false));
  EXPECT_EQ(CheckContainer(), S_OK);
  EXPECT_EQ(Written(), "<none>");
}

}  // namespace

#include "gate/clientdetection.h"

#include "gate/testing/gatetest.h"
#include "h/juxvaluearray.h"
#include "request/appcontrol.h"
#include "steps/state/engstate.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

std::set<std::string> TrueFlags(const ClientFlags& flags) {
  std::set<std::string> names;
  for (const ClientFlag& flag : flags) {
    if (flag.value) names.insert(flag.name);
  }
  return names;
}

struct AgentCase {
  const char* client;
  const char* user_agent;
  std::set<std::string> flags;
};

void PrintTo(const AgentCase& c, std::ostream* out) { *out << c.client; }

class DetectClientTest : public testing::TestWithParam<AgentCase> {};

TEST_P(DetectClientTest, RaisesExactlyTheClientsFlags) {
  EXPECT_EQ(TrueFlags(DetectClient(GetParam().user_agent, false)), GetParam().flags);
}

const AgentCase kAgents[] = {
    {"Chrome on Windows",
     "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
     "Chrome/131.0.0.0 Safari/537.36",
     {"IsChrome", "IsWindows"}},
    {"Chrome on macOS",
     "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/537.36 (KHTML, like Gecko) "
     "Chrome/131.0.0.0 Safari/537.36",
     {"IsChrome", "IsMAC"}},
    {"Firefox on Windows",
     "Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:133.0) Gecko/20100101 Firefox/133.0",
     {"IsFirefox", "IsWindows"}},
    {"Firefox on Linux",
     "Mozilla/5.0 (X11; Linux x86_64; rv:133.0) Gecko/20100101 Firefox/133.0",
     {"IsFirefox", "IsLinux"}},
    {"Safari on macOS",
     "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) "
     "Version/18.1 Safari/605.1.15",
     {"IsSafari", "IsMAC"}},
    {"Safari on iPhone",
     "Mozilla/5.0 (iPhone; CPU iPhone OS 18_1 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like "
     "Gecko) Version/18.1 Mobile/15E148 Safari/604.1",
     {"IsSafari", "IsiPhone", "IsMobilePhone", "IsMobileDevice"}},
    {"Safari on iPad",
     "Mozilla/5.0 (iPad; CPU OS 17_7 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) "
     "Version/17.7 Mobile/15E148 Safari/604.1",
     {"IsSafari", "IsiPad", "IsMobileDevice"}},
    {"Chrome on iPhone",
     "Mozilla/5.0 (iPhone; CPU iPhone OS 18_1 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like "
     "Gecko) CriOS/131.0.6778.73 Mobile/15E148 Safari/604.1",
     {"IsSafari", "IsiPhone", "IsMobilePhone", "IsMobileDevice"}},
    {"Edge on Windows",
     "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
     "Chrome/131.0.0.0 Safari/537.36 Edg/131.0.0.0",
     {"IsEdge", "IsWindows"}},
    {"Edge before Chromium",
     "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
     "Chrome/70.0.3538.102 Safari/537.36 Edge/18.19045",
     {"IsEdge", "IsWindows"}},
    {"Chrome on an Android phone",
     "Mozilla/5.0 (Linux; Android 10; K) AppleWebKit/537.36 (KHTML, like Gecko) "
     "Chrome/131.0.0.0 Mobile Safari/537.36",
     {"IsChrome", "IsLinux", "IsAndroid", "IsMobilePhone", "IsMobileDevice"}},
    {"Chrome on an Android tablet",
     "Mozilla/5.0 (Linux; Android 10; K) AppleWebKit/537.36 (KHTML, like Gecko) "
     "Chrome/131.0.0.0 Safari/537.36",
     {"IsChrome", "IsLinux", "IsAndroid", "IsMobileDevice"}},
    {"Samsung Internet",
     "Mozilla/5.0 (Linux; Android 14; SAMSUNG SM-S921B) AppleWebKit/537.36 (KHTML, like Gecko) "
     "SamsungBrowser/26.0 Chrome/122.0.0.0 Mobile Safari/537.36",
     {"IsChrome", "IsLinux", "IsAndroid", "IsMobilePhone", "IsMobileDevice"}},
    {"Office desktop opening a link",
     "Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 10.0; WOW64; Trident/7.0; .NET4.0C; "
     ".NET4.0E; ms-office; MSOffice 16)",
     {"IsIE", "IsIE7", "IsIE11", "IsWindows"}},
    {"Word desktop", "Microsoft Office Word 2014 (16.0.17928) Windows NT 10.0", {"IsWindows"}},
    {"Excel desktop", "Microsoft Office Excel 2014 (16.0.17928) Windows NT 10.0", {"IsWindows"}},
    {"Outlook on iOS",
     "Outlook-iOS/709.2226530.prod.iphone (4.2409.0)",
     {"IsiPhone", "IsMobilePhone", "IsMobileDevice"}},
    {"Outlook on Android", "Outlook-Android/2.0", {"IsLinux", "IsAndroid", "IsMobileDevice"}},
    {"Word on iPhone",
     "Microsoft Office Word/2.86 (iOS/18.1; Phone; en-US; AppStore; Apple/iPhone15,2)",
     {"IsiPhone", "IsMobilePhone", "IsMobileDevice"}},
    {"Internet Explorer 11",
     "Mozilla/5.0 (Windows NT 10.0; WOW64; Trident/7.0; rv:11.0) like Gecko",
     {"IsIE", "IsIE11", "IsWindows"}},
    {"Internet Explorer 8 in compatibility view",
     "Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 6.1; Trident/4.0)",
     {"IsIE", "IsIE8", "IsWindows"}},
    {"Internet Explorer 6",
     "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)",
     {"IsIE", "IsIE6", "IsWindows"}},
    {"Googlebot", "Mozilla/5.0 (compatible; Googlebot/2.1; +http://www.google.com/bot.html)", {}},
    {"Bingbot", "Mozilla/5.0 (compatible; bingbot/2.0; +http://www.bing.com/bingbot.htm)", {}},
    {"curl", "curl/8.5.0", {}},
    {"Native client on an iPad",
     "Quorvane Vexil Client/26.6 (iPad; iOS 18.1)",
     {"IsiPad", "IsMobileDevice", "IsQuorvaneMobileApp", "IsQuorvaneMobileAppOnTablet",
      "IsQuorvaneClient"}},
    {"Native client on an Android tablet",
     "nimbrette client/5.2 (Android 14; Tablet)",
     {"IsLinux", "IsAndroid", "IsMobileDevice", "IsQuorvaneMobileApp",
      "IsQuorvaneMobileAppOnTablet", "IsQuorvaneClient"}},
    {"Native client on an Android phone",
     "Quorvane Client/5.2 (Android 14; Mobile)",
     {"IsLinux", "IsAndroid", "IsMobilePhone", "IsMobileDevice", "IsQuorvaneMobileApp",
      "IsQuorvaneClient"}},
    {"No user agent", "", {"IsAlienEnvironment"}},
};

INSTANTIATE_TEST_SUITE_P(Agents, DetectClientTest, testing::ValuesIn(kAgents));

TEST(ClientDetectionTest, FlagsComeInTheKernelsOrderAndTeamsAloneDecidesItsFlag) {
  const ClientFlags flags = DetectClient("Mozilla/5.0 (Windows NT 10.0)", true);
  const std::vector<std::string> expected = {"IsIE",
                                             "IsIE6",
                                             "IsIE7",
                                             "IsIE8",
                                             "IsIE9",
                                             "IsIE10",
                                             "IsIE11",
                                             "IsFirefox",
                                             "IsSafari",
                                             "IsChrome",
                                             "IsEdge",
                                             "IsWindows",
                                             "IsMAC",
                                             "IsiPad",
                                             "IsiPhone",
                                             "IsLinux",
                                             "IsAndroid",
                                             "IsMobilePhone",
                                             "IsMobileDevice",
                                             "IsQuorvaneMobileApp",
                                             "IsQuorvaneMobileAppOnTablet",
                                             "IsQuorvaneClient",
                                             "IsAlienEnvironment",
                                             "IsMSTeamsClient"};
  std::vector<std::string> names;
  for (const ClientFlag& flag : flags) names.push_back(flag.name);
  EXPECT_EQ(names, expected);
  EXPECT_EQ(TrueFlags(flags), (std::set<std::string>{"IsWindows", "IsMSTeamsClient"}));
}

TEST(ClientDetectionTest, TheSingleTestsIgnoreCase) {
  EXPECT_TRUE(IsInternetExplorer("x TRIDENT/7.0"));
  EXPECT_FALSE(IsInternetExplorer("Trident"));
  EXPECT_TRUE(IsInternetExplorer7("Mozilla/4.0 (compatible; msie 7.0; Windows NT 6.0)"));
  EXPECT_FALSE(IsInternetExplorer7("MSIE 7.0; Trident/6.0"));
  EXPECT_TRUE(IsMobileUserAgent("IEMobile/11.0"));
  EXPECT_TRUE(IsMobilePhoneUserAgent("ANDROID 14; MOBILE"));
  EXPECT_FALSE(IsMobilePhoneUserAgent("Android 14; Tablet"));
  EXPECT_TRUE(IsNativeClientUserAgent("QUORVANE CLIENT"));
  EXPECT_FALSE(IsNativeClientUserAgent("Quorvane browser"));
}

// ---- The request's user agent

class UserAgentTest : public GateTest {
 protected:
  static constexpr const char* kPhone =
      "Mozilla/5.0 (iPhone; CPU iPhone OS 18_1 like Mac OS X) Mobile/15E148 Safari/604.1";

  JuxLib::CJuxInterface ControlValue() {
    return JuxLib::CJuxInterface::FromPointer(control_->AsUnknown());
  }

  // Runs `use_case` as the kernel calls it; the result and parameters 1, 2.
  std::tuple<HRESULT, CJuxValue, CJuxValue> Call(HRESULT (*use_case)(CJuxObject*,
                                                                     JuxLib::CJuxTransaction*,
                                                                     JuxLib::CJuxMethod*)) {
    JuxLib::CJuxMethod method = JuxLib::MakeMethod(CJuxObject(), CJuxObject(), {}, {});
    CJuxObject object;
    JuxLib::CJuxTransaction transaction = transaction_;
    const HRESULT hr = use_case(&object, &transaction, &method);
    return {hr, JuxLib::GetParameterValue(method, 1), JuxLib::GetParameterValue(method, 2)};
  }

  EngineState Running(const CJuxValue& request) {
    return EngineState(S_OK, transaction_, request, CJuxObject(), JuxLib::CJuxValueArray(),
                       CJuxValue());
  }
};

TEST_F(UserAgentTest, IsReadOncePerRequest) {
  host_->variables["HTTP_USER_AGENT"] = kPhone;
  AnsiStr first;
  EXPECT_EQ(control_->GetUserAgent(&first), S_OK);
  host_->variables["HTTP_USER_AGENT"] = "changed";
  AnsiStr second;
  EXPECT_EQ(control_->GetUserAgent(&second), S_OK);
  EXPECT_EQ(second.View(), kPhone);
  EXPECT_EQ(host_->length_hints.size(), 1u);
}

TEST_F(UserAgentTest, AnUnreadableUserAgentIsEmptyWithTheReadsFailure) {
  AnsiStr user_agent("stale");
  EXPECT_TRUE(FAILED(control_->GetUserAgent(&user_agent)));
  EXPECT_TRUE(user_agent.IsEmpty());
}

TEST_F(UserAgentTest, TheKernelGetsTheUserAgentAndItsFlags) {
  host_->variables["HTTP_USER_AGENT"] = kPhone;
  host_->query = "mosk_msteamsclient=yes";
  const EngineState state = Running(ControlValue());
  const auto [hr, user_agent, flags] = Call(&OVTZIRKGetUserAgent);
  EXPECT_EQ(hr, S_OK);
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(user_agent), kPhone);
  JuxLib::CJuxDictionary dictionary;
  dictionary.Assign(flags);
  ASSERT_EQ(dictionary.GetEntryCount(), kClientFlagCount);
  EXPECT_EQ(dictionary.GetEntryKey(0).View(), "IsIE");
  EXPECT_EQ(dictionary.GetEntryKey(kClientFlagCount - 1).View(), "IsMSTeamsClient");
  EXPECT_TRUE(dictionary.GetEntryValue("IsiPhone").GetBooleanOr(false));
  EXPECT_TRUE(dictionary.GetEntryValue("IsMSTeamsClient").GetBooleanOr(false));
  EXPECT_FALSE(dictionary.GetEntryValue("IsChrome").GetBooleanOr(true));
}

TEST_F(UserAgentTest, WithoutARequestTheClientIsAlien) {
  const auto [hr, user_agent, flags] = Call(&OVTZIRKGetUserAgent);
  EXPECT_EQ(hr, S_OK);
  EXPECT_TRUE(JuxLib::IsNullValue(user_agent));
  JuxLib::CJuxDictionary dictionary;
  dictionary.Assign(flags);
  EXPECT_TRUE(dictionary.GetEntryValue("IsAlienEnvironment").GetBooleanOr(false));
}

TEST_F(UserAgentTest, TheDeviceIsMobileForPhonesAndTablets) {
  const EngineState state = Running(ControlValue());
  host_->variables["HTTP_USER_AGENT"] = kPhone;
  EXPECT_EQ(std::get<1>(Call(&OVTZIRKGetDevice)).ToInteger(), 2);

  control_->DetachRequest(nullptr);
  control_->AttachRequest(host_.Get());
  host_->variables["HTTP_USER_AGENT"] = "Mozilla/5.0 (Windows NT 10.0; Win64; x64)";
  EXPECT_EQ(std::get<1>(Call(&OVTZIRKGetDevice)).ToInteger(), 1);
}

TEST_F(UserAgentTest, WithoutARequestTheDeviceIsBlank) {
  const auto [hr, device, unused] = Call(&OVTZIRKGetDevice);
  EXPECT_EQ(hr, S_OK);
  EXPECT_TRUE(JuxLib::IsNullValue(device));
}

TEST_F(UserAgentTest, ARequestWithoutControlFailsAndSetsNothing) {
  const EngineState state = Running(JuxLib::CJuxString::FromCStr("no control"));
  for (auto use_case : {&OVTZIRKGetUserAgent, &OVTZIRKGetDevice}) {
    const auto [hr, first, second] = Call(use_case);
    EXPECT_TRUE(FAILED(hr));
    EXPECT_TRUE(JuxLib::IsNullValue(first));
    EXPECT_TRUE(JuxLib::IsNullValue(second));
  }
}

TEST_F(UserAgentTest, OnlyPageLoadsOfOtherClientsAreNotOffice) {
  struct Case {
    CZIRKControl::ResponseKind kind;
    const char* user_agent;  // null: unreadable
    bool not_office;
  };
  const Case cases[] = {
      {CZIRKControl::kPageLoad, "Mozilla/5.0 (Windows NT 10.0)", true},
      {CZIRKControl::kPageLoad, "Mozilla/4.0 (compatible; ms-office; MSOffice 16)", false},
      {CZIRKControl::kPageLoad, "Microsoft Office Word 2014", false},
      {CZIRKControl::kPageLoad, "microsoft office word", true},
      {CZIRKControl::kPageLoad, nullptr, true},
      {CZIRKControl::kXhrRequest, "Mozilla/5.0 (Windows NT 10.0)", false},
      {CZIRKControl::kOtherXhr, nullptr, false},
  };
  for (const Case& c : cases) {
    auto host = TestingHost::MakeHost<TestingHost::FullHost>();
    if (c.user_agent != nullptr) host->variables["HTTP_USER_AGENT"] = c.user_agent;
    auto control = ComObject<CZIRKControl>::Create();
    control->AttachRequest(host.Get());
    control->SetResponseKind(c.kind);
    EXPECT_EQ(IsNotOfficeUserAgent(*control.Get()), c.not_office)
        << (c.user_agent ? c.user_agent : "(unreadable)") << " kind " << c.kind;
    control->DetachRequest(nullptr);
  }
}

}  // namespace

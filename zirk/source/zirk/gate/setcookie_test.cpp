/*
 * Checks the text that the cookie attribute helpers return and the whole Set-Cookie header that
 * WriteSetCookie hands to a fake host. The fixture joins a request control to that host, so a
 * header written through the control can be read back from it. Since the Expires date changes with
 * the clock, it is checked against the current time and then replaced by a fixed mark, which lets
 * each test compare the complete header. Settings must be configured before the write, because the
 * write is what reads them.
 */
#include "gate/setcookie.h"

#include "gate/testing/cookietest.h"
#include "juxlib/juxruntime.h"
#include "request/testing/fakehost.h"
#include "request/zirkcontrol.h"
#include "wytgui/datetime.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using TestingHost::FullHost;

TEST(SameSiteAttributeTest, NamesTheMode) {
  EXPECT_EQ(SameSiteAttribute(0), "");
  EXPECT_EQ(SameSiteAttribute(1), "; SameSite=None");
  EXPECT_EQ(SameSiteAttribute(2), "; SameSite=Lax");
  EXPECT_EQ(SameSiteAttribute(3), "; SameSite=Strict");
  // A value outside 0 to 2 gets the strict form: 3 and -1 give the same text.
  EXPECT_EQ(SameSiteAttribute(-1), "; SameSite=Strict");
}

TEST(CookieSecurityAttributesTest, SecureSameSiteThenHttpOnly) {
  EXPECT_EQ(CookieSecurityAttributes(true, 2), "; Secure; SameSite=Lax; HttpOnly");
  EXPECT_EQ(CookieSecurityAttributes(false, 0), "; HttpOnly");
}

class WriteSetCookieTest : public CookieTest {
 protected:
  void SetUp() override {
    CookieTest::SetUp();
    control_->AttachRequest(host_.Get());
  }

  HRESULT Write(std::int64_t minutes) {
    return WriteSetCookie(transaction_, *control_.Get(), JuxLib::CJuxValue(), minutes, "lb", "v1");
  }

  // The header with its Expires date replaced by "<date>"; the date must
  // lie `minutes` after now (universal time), give or take the seconds the
  // test takes.
  std::string HeaderWithoutDate(std::int64_t minutes) const {
    const std::string header = host_->Header("Set-Cookie");
    std::smatch match;
    const std::regex expires("; Expires=([^;]*)");
    // A header without a date comes back as it is, so the caller's comparison fails and shows it.
    if (!std::regex_search(header, match, expires)) return header;
    WytGuiBase::DateTime written;
    EXPECT_EQ(WytGuiBase::RFC1123Str2UniversalDateTime(match[1].str(), written), 0);
    WytGuiBase::DateTime now;
    EXPECT_TRUE(WytGuiBase::GetCurrentDateTime(now));
    // The clock is read after the write, so a slow test drifts below zero: with 60 minutes and one
    // second passed, 3599 - 3600 = -1.
    const std::int64_t drift =
        WytGuiBase::CountSeconds(WytGuiBase::GetUniversalDateTime(now), written) - minutes * 60;
    EXPECT_LE(std::abs(drift), 5) << header;
    return std::regex_replace(header, expires, "; Expires=<date>");
  }

  ComPtr<ComObject<FullHost>> host_ = ComObject<FullHost>::Create();
  ComPtr<ComObject<CZIRKControl>> control_ = ComObject<CZIRKControl>::Create();
  const JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
};

TEST_F(WriteSetCookieTest, WritesTheAttributesInOrder) {
  ConfigureCookieSettings({.same_site = 2, .secure = true});
  ASSERT_EQ(Write(60), S_OK);
  EXPECT_EQ(HeaderWithoutDate(60), "lb=v1; Expires=<date>; Path=/; Secure; SameSite=Lax; HttpOnly");
}

TEST_F(WriteSetCookieTest, WithoutSettingsWritesNeitherSecureNorSameSite) {
  ASSERT_EQ(Write(360), S_OK);
  EXPECT_EQ(HeaderWithoutDate(360), "lb=v1; Expires=<date>; Path=/; HttpOnly");
}

TEST_F(WriteSetCookieTest, ZeroMinutesExpireNowInUniversalTime) {
  // A date taken from local time would be 7200 seconds off under this bias, far beyond the 5
  // allowed. The bias is reset before the header is checked.
  ASSERT_EQ(JuxLib::CJuxRuntime::SetThreadTimeZoneBias(120), S_OK);
  ASSERT_EQ(Write(0), S_OK);
  JuxLib::CJuxRuntime::ResetThreadTimeZoneBias();
  EXPECT_EQ(HeaderWithoutDate(0), "lb=v1; Expires=<date>; Path=/; HttpOnly");
}

class FramedClientTest : public WriteSetCookieTest,
                         public testing::WithParamInterface<std::int64_t> {};

TEST_P(FramedClientTest, AlwaysGetsSameSiteNone) {
  // This user agent overrides the configured mode.
  host_->variables["HTTP_USER_AGENT"] = "Mozilla/5.0 OVTAdobeCCExtension/2.1";
  ConfigureCookieSettings({.same_site = GetParam()});
  ASSERT_EQ(Write(5), S_OK);
  EXPECT_EQ(HeaderWithoutDate(5), "lb=v1; Expires=<date>; Path=/; SameSite=None; HttpOnly");
}

// MakeCookieSettings leaves a 0 unset, so the override is tested without a mode and against the
// strict one.
INSTANTIATE_TEST_SUITE_P(SameSiteModes, FramedClientTest, testing::Values(0, 3));

TEST_F(WriteSetCookieTest, AnswersTheHostsRefusal) {
  host_->add_header_result = E_ACCESSDENIED;
  EXPECT_EQ(Write(5), E_ACCESSDENIED);
}

}  // namespace

/*
 * Tests which source supplies the password: each test posts a form, with or without the announcing
 * header, next to a password cookie made by the real writer, then checks both the password and the
 * flag. Cookies are written and read at the same fixed moment and address, so neither age nor
 * client can make them fail.
 */
#include "gate/publicpassword.h"

#include "gate/protectedcookie.h"
#include "gate/testing/cookietest.h"
#include "request/testing/fakehost.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr const char* kPasswordClient = "192.0.2.10";
constexpr WytGuiBase::DateTime kNow{2026, 3, 5, 10, 0, 0};

class PublicPasswordTest : public CookieTest {
 protected:
  void SetUp() override {
    CookieTest::SetUp();
    ConfigureCookieSettings({.key = NewKey()});
  }

  // The cookie header that holds `password` as the password cookie.
  std::string PasswordCookie(const char* password) {
    auto host = TestingHost::MakeHost<TestingHost::PlainHost>();
    host->variables["REMOTE_ADDR"] = kPasswordClient;
    WritePublicPasswordCookie(transaction_, *host.Get(), "/public/tok", kNow, kPublicPasswordCookie,
                              password);
    // Cutting at the first ";" leaves name and value, the form in which a browser returns the
    // cookie.
    const std::string header = host->Header("Set-Cookie");
    return header.substr(0, header.find(';'));
  }

  // A request that posts `body`, with X-OVT-PUBLICAUTH when given.
  std::string Read(std::optional<std::string> public_auth, std::string body,
                   const std::string& cookie, bool& from_cookie,
                   const char* content_type = "application/x-www-form-urlencoded") {
    std::vector<HttpHeader> headers = {{"Content-Type", content_type}, {"Cookie", cookie}};
    // Without a value the header is left out entirely, which is a different case from a header
    // that holds a false text.
    if (public_auth) headers.push_back({"X-OVT-PUBLICAUTH", *public_auth});
    const auto host = MakeHost({}, std::move(body), std::move(headers), kPasswordClient);
    // `fromCookie` comes in as the caller left it: the read must set it.
    ProtectedCookieReader cookies(transaction_, *host.Get(), kNow);
    return ReadPublicPassword(*host.Get(), cookies, from_cookie);
  }

  const JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
};

TEST_F(PublicPasswordTest, APostedPasswordComesFromTheForm) {
  // Starts as true so that the test fails if the read does not clear it. The "%20" also shows that
  // the field is decoded.
  bool from_cookie = true;
  EXPECT_EQ(Read("1", "x=1&f0_0=s%20cret", PasswordCookie("kept"), from_cookie), "s cret");
  EXPECT_FALSE(from_cookie);
  EXPECT_EQ(Read("true", "f0_0=posted", "", from_cookie), "posted");
}

TEST_F(PublicPasswordTest, OtherwiseThePasswordCookieCounts) {
  const std::string cookie = PasswordCookie("kept");
  // No header, two false texts and "yes", which does not read as true. Each request also posts a
  // password, and it must be ignored.
  for (const std::optional<std::string>& public_auth :
       {std::optional<std::string>(), std::optional<std::string>("false"),
        std::optional<std::string>("yes"), std::optional<std::string>("0")}) {
    bool from_cookie = false;
    EXPECT_EQ(Read(public_auth, "f0_0=posted", cookie, from_cookie), "kept")
        << public_auth.value_or("(none)");
    EXPECT_TRUE(from_cookie);
  }
}

TEST_F(PublicPasswordTest, AnEmptyPostedPasswordFallsBackToTheCookie) {
  bool from_cookie = false;
  EXPECT_EQ(Read("1", "f0_0=", PasswordCookie("kept"), from_cookie), "kept");
  EXPECT_TRUE(from_cookie);
  // With no cookie either, the password is empty but the flag is still true, since the cookie was
  // consulted.
  EXPECT_EQ(Read("1", "f0_0=", "", from_cookie), "");
  EXPECT_TRUE(from_cookie);
}

TEST_F(PublicPasswordTest, PostedFilesAreRemovedAtOnce) {
  // The password field and a file travel in one multipart body: the field must still be read
  // although the file is removed.
  const std::string body =
      "--B\r\nContent-Disposition: form-data; name=\"f0_0\"\r\n\r\nsecret\r\n"
      "--B\r\nContent-Disposition: form-data; name=\"f\"; filename=\"r.txt\"\r\n\r\ndata\r\n"
      "--B--\r\n";
  bool from_cookie = true;
  EXPECT_EQ(Read("1", body, "", from_cookie, "multipart/form-data; boundary=B"), "secret");
  EXPECT_FALSE(from_cookie);
  for (const std::string& entry : RuntimeEntries()) {
    EXPECT_EQ(entry.find("r.txt"), std::string::npos) << entry;
  }
}

}  // namespace

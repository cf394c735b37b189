/*
 * Checks protected cookies at two levels. The parameterised suite hands plain texts of an address,
 * a time and a value line straight to the check, so the expiry and address rules are tested
 * without a cipher. The fixture then writes a cookie through one fake request, cuts the value out
 * of its header and reads it back through a second fake request, which brings in the key, the
 * cookie name and the header lookup. Both levels count time from one fixed writing moment rather
 * than from the clock.
 */
#include "gate/protectedcookie.h"

#include "gate/publiccookie.h"
#include "gate/testing/cookietest.h"
#include "request/testing/fakehost.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using TestingHost::PlainHost;
using WytGuiBase::DateTime;

constexpr const char* kSession = "ovt-public-session";
constexpr const char* kClient = "192.0.2.10";
constexpr DateTime kWritten{2026, 3, 5, 10, 0, 0};

// Negative seconds are allowed: After(-1) is 09:59:59, one second before the cookie was written.
DateTime After(std::int64_t seconds) {
  DateTime moment = kWritten;
  WytGuiBase::AddSeconds(moment, seconds);
  return moment;
}

struct TextCase {
  const char* name;
  std::string text;
  std::string address;
  DateTime now;
  std::int64_t lifetime;
  const char* value;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// TextCase; a failing case is then shown by its name.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class CheckProtectedCookieTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(CheckProtectedCookieTextTest, AnswersTheValueOfAValidText) {
  const TextCase& c = GetParam();
  EXPECT_EQ(CheckProtectedCookieText(c.text, c.address, c.now, c.lifetime), c.value);
}

// Made by the real writer rather than spelled out, so the cases that use it also show that writer
// and check agree on the layout.
const std::string kText = ProtectedCookieText(kClient, kWritten, "v1");

// The lifetime counts minutes while After counts seconds: 60 gives 60 * 60 = 3600, so 3599 still
// answers and 3600 does not. A lifetime of zero or below switches expiry off, yet a time in the
// future stays refused when a lifetime is set. An empty address is refused even though both sides
// are equal. The hand-written texts lack a line or hold a time that cannot be parsed or, like 30
// February, does not exist.
INSTANTIATE_TEST_SUITE_P(
    Texts, CheckProtectedCookieTextTest,
    testing::Values(
        TextCase{"valid", kText, kClient, After(0), 60, "v1"},
        TextCase{"just before expiry", kText, kClient, After(3599), 60, "v1"},
        TextCase{"at expiry", kText, kClient, After(3600), 60, ""},
        TextCase{"no lifetime", kText, kClient, After(86400 * 400), 0, "v1"},
        TextCase{"negative lifetime", kText, kClient, After(86400), -5, "v1"},
        TextCase{"future", kText, kClient, After(-1), 60, ""},
        TextCase{"other address", kText, "192.0.2.11", After(0), 60, ""},
        TextCase{"no address", ProtectedCookieText("", kWritten, "v1"), "", After(0), 0, ""},
        TextCase{"value cut at a line feed", ProtectedCookieText(kClient, kWritten, "a\nb"),
                 kClient, After(0), 0, "a"},
        TextCase{"no value line", std::string(kClient) + "\n2026-03-05T10:00:00Z", kClient,
                 After(0), 0, ""},
        TextCase{"bad time", std::string(kClient) + "\nyesterday\nv1\n", kClient, After(0), 0, ""},
        TextCase{"invalid time", std::string(kClient) + "\n2026-02-30T10:00:00Z\nv1\n", kClient,
                 After(0), 0, ""},
        TextCase{"no time", std::string(kClient), kClient, After(0), 0, ""}));

// Protected cookies through a request channel, with a configured key.
class ProtectedCookieTest : public CookieTest {
 protected:
  void SetUp() override {
    // The settings are configured after the base class is set up, with a new key for each test.
    // The test of the header text relies on same_site and secure as given here.
    CookieTest::SetUp();
    SetUncached();
    ConfigureCookieSettings({.key = NewKey(), .lifetime = 60, .same_site = 3, .secure = true});
  }

  static ComPtr<ComObject<PlainHost>> Request(const char* address, std::string cookies = {}) {
    auto host = ComObject<PlainHost>::Create();
    // A null address leaves REMOTE_ADDR out altogether, which is how a test gets a request whose
    // client is unknown.
    if (address != nullptr) host->variables["REMOTE_ADDR"] = address;
    host->variables["HTTP_COOKIE"] = std::move(cookies);
    return host;
  }

  // The value the cookie header of a write carries; empty when none.
  std::string Write(const char* value, const char* path = "/site/public/tok") {
    auto host = Request(kClient);
    WritePublicPasswordCookie(transaction_, *host.Get(), path, kWritten, kSession, value);
    // A refused write sets no header. This return comes before header_ is assigned, so header_
    // then still holds the text of an earlier write.
    if (host->headers.empty()) return {};
    header_ = host->headers.front().second;
    // The first "=" ends the cookie name and the first ";" ends the value. For the 18 characters
    // of kSession the "=" is at index 18, so the value starts at 19.
    const std::size_t start = header_.find('=') + 1;
    return header_.substr(start, header_.find(';') - start);
  }

  std::string Read(const char* address, std::string cookies, std::int64_t seconds_later) {
    auto host = Request(address, std::move(cookies));
    return ReadProtectedCookie(transaction_, *host.Get(), After(seconds_later), kSession);
  }

  // The whole header of the last Write that produced one; a test must call Write before it looks
  // here.
  std::string header_;
  // One transaction serves writes and reads alike, also after a test has changed the settings.
  const JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
};

// The comparison is exact, so an added Expires or Max-Age would fail it: the age is judged from
// the time inside the value, not by the browser. The setting same_site = 3 shows up as Strict.
TEST_F(ProtectedCookieTest, TheHeaderCarriesPathAndSettingsButNoExpiry) {
  const std::string value = Write("1");
  ASSERT_FALSE(value.empty());
  EXPECT_EQ(header_, std::string(kSession) + "=" + value +
                         "; Path=/site/public/tok; Secure; SameSite=Strict; HttpOnly");
}

// The leading "a=1; " makes the lookup pass over another cookie first. After that, only the moment
// or the address differs from one read to the next.
TEST_F(ProtectedCookieTest, ARoundTripIsBoundToAddressAndTime) {
  const std::string cookie = std::string("a=1; ") + kSession + "=" + Write("1");
  EXPECT_EQ(Read(kClient, cookie, 0), "1");
  EXPECT_EQ(Read(kClient, cookie, 3599), "1");
  EXPECT_EQ(Read(kClient, cookie, 3600), "");
  EXPECT_EQ(Read(kClient, cookie, -1), "");
  EXPECT_EQ(Read("192.0.2.11", cookie, 0), "");
  EXPECT_EQ(Read(nullptr, cookie, 0), "");
}

TEST_F(ProtectedCookieTest, AChangedByteIsRefused) {
  std::string value = Write("1");
  // Choosing "B" where an "A" stands makes sure that the byte really changes; a fixed replacement
  // could leave the value as it was.
  value[value.size() / 2] = value[value.size() / 2] == 'A' ? 'B' : 'A';
  EXPECT_EQ(Read(kClient, std::string(kSession) + "=" + value, 0), "");
}

// In the first header a useless cookie of the same name comes first, and the valid one behind it
// is not tried. In the second the name stands inside the token of cookie "b", so it does not begin
// a token.
TEST_F(ProtectedCookieTest, OnlyTheFirstCookieOfTheNameCounts) {
  const std::string value = Write("1");
  EXPECT_EQ(Read(kClient, std::string(kSession) + "=x; " + kSession + "=" + value, 0), "");
  EXPECT_EQ(Read(kClient, std::string("b=") + kSession + "=" + value, 0), "");
}

TEST_F(ProtectedCookieTest, AnotherKeyCannotReadIt) {
  const std::string cookie = std::string(kSession) + "=" + Write("1");
  ConfigureCookieSettings({.key = NewKey(), .lifetime = 60});
  EXPECT_EQ(Read(kClient, cookie, 0), "");
}

// Key, address and time all fit here, so the refusal can only come from the name that was bound to
// the value when it was enciphered.
TEST_F(ProtectedCookieTest, ACookieMovedToAnotherNameIsRefused) {
  const std::string value = Write("1");
  auto host = Request(kClient, "ovt-public-password=" + value);
  EXPECT_EQ(ReadProtectedCookie(transaction_, *host.Get(), kWritten, "ovt-public-password"), "");
}

// The plain text is divided by line feeds, so "a\nb" would come back as "a"; the write is refused
// instead. A tab divides nothing and survives the round trip.
TEST_F(ProtectedCookieTest, AValueWithALineFeedIsNotWritten) {
  EXPECT_EQ(Write("a\nb"), "");
  EXPECT_EQ(Read(kClient, std::string(kSession) + "=" + Write("a\tb"), 0), "a\tb");
}

TEST_F(ProtectedCookieTest, WithoutAKeyNoCookieIsWritten) {
  // Only the lifetime is named, so the key falls back to its default and the key from SetUp no
  // longer counts.
  ConfigureCookieSettings({.lifetime = 60});
  EXPECT_EQ(Write("1"), "");
}

// A ";" in the path would end the Path attribute and begin another, here Domain. The second path
// ends in a control character.
TEST_F(ProtectedCookieTest, APathThatWouldAddAttributesIsNotWritten) {
  EXPECT_EQ(Write("1", "/public/tok; Domain=example.com"), "");
  EXPECT_EQ(Write("1", "/public/tok\x01"), "");
}

// The session and the password cookie of one request: its header and its
// client's address are asked for once.
TEST_F(ProtectedCookieTest, OneReaderAsksTheRequestOnceForEveryCookie) {
  const std::string session = Write("1");
  auto written = Request(kClient);
  WritePublicPasswordCookie(transaction_, *written.Get(), "/", kWritten, "ovt-public-password",
                            "pw");
  const std::string& header = written->headers.front().second;
  // Joins both cookies the way a browser sends them: name and value only, with the attributes
  // after the first ";" cut off.
  auto host = Request(
      kClient, std::string(kSession) + "=" + session + "; " + header.substr(0, header.find(';')));
  ProtectedCookieReader cookies(transaction_, *host.Get(), kWritten);
  EXPECT_EQ(cookies.Read(kSession), "1");
  EXPECT_EQ(cookies.Read("ovt-public-password"), "pw");
  // A name that is not there must not cause another request for the header either; the count below
  // includes this lookup.
  EXPECT_EQ(cookies.Read("absent"), "");
  // The cookie header, the forwarding header and the peer's address.
  EXPECT_EQ(host->length_hints.size(), 3u);
}

TEST_F(ProtectedCookieTest, AnUnreadableCookieHeaderGivesNothing) {
  auto host = Request(kClient);
  // Erasing the variable makes it missing, which differs from the empty text that Request sets by
  // default.
  host->variables.erase("HTTP_COOKIE");
  EXPECT_EQ(ReadProtectedCookie(transaction_, *host.Get(), kWritten, kSession), "");
}

}  // namespace

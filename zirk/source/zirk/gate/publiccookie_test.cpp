/*
 * Tests the cookie cipher by enciphering a text, altering the value, the cookie name or the key,
 * and expecting an empty result. Every test starts with a new key, and the settings are fetched
 * again for each call so that a key changed halfway takes effect.
 */
#include "gate/publiccookie.h"

#include "gate/testing/cookietest.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr std::string_view kName = "ovt-public-session";

class PublicCookieTest : public CookieTest {
 protected:
  void SetUp() override {
    CookieTest::SetUp();
    SetUncached();
    ConfigureCookieSettings({.key = key_});
  }

  // Read afresh at each use: the tests change them.
  CookieSettings Settings() const { return GetTransactionCookieSettings(transaction_); }

  // Kept as a member so that a test can configure another key and then return to this one.
  const std::string key_ = NewKey();
  const JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
};

TEST_F(PublicCookieTest, DecipheringGivesThePlainTextBack) {
  const std::string plain = "10.0.0.1\n2026-03-05T14:07:09Z\nsecret\n";
  const std::string value = EncryptPublicCookie(Settings(), kName, plain);
  ASSERT_FALSE(value.empty());
  // The cookie lookup ends a value at a space, ":" or ";", so one of these inside the value would
  // cut it short.
  EXPECT_EQ(value.find_first_of(" :;"), std::string::npos);
  // First and last "$" being the same one shows that neither part contains the separator.
  EXPECT_EQ(value.find('$'), value.rfind('$'));
  EXPECT_EQ(value.find(plain), std::string::npos);
  EXPECT_EQ(DecryptPublicCookie(Settings(), kName, value), plain);
}

TEST_F(PublicCookieTest, EveryValueHasAFreshVector) {
  std::set<std::string> values;
  for (int i = 0; i < 8; ++i) values.insert(EncryptPublicCookie(Settings(), kName, "1"));
  EXPECT_EQ(values.size(), 8u);
}

TEST_F(PublicCookieTest, AnyChangedByteIsRefused) {
  const std::string value = EncryptPublicCookie(Settings(), kName, "10.0.0.1\nnow\n1\n");
  const std::size_t separator = value.find('$');
  ASSERT_NE(separator, std::string::npos);
  // Covers the start, middle and end of both parts and the "$" itself. Replacing the "$" leaves no
  // separator, so that value is turned away before any deciphering.
  for (std::size_t position :
       {std::size_t{0}, separator / 2, separator - 1, separator, separator + 1,
        (separator + value.size()) / 2, value.size() - 2, value.size() - 1}) {
    std::string changed = value;
    changed[position] = changed[position] == 'A' ? 'B' : 'A';
    EXPECT_EQ(DecryptPublicCookie(Settings(), kName, changed), "") << "position " << position;
  }
}

TEST_F(PublicCookieTest, ValuesWithoutBothPartsAreRefused) {
  const std::string value = EncryptPublicCookie(Settings(), kName, "1");
  const std::size_t separator = value.find('$');
  // In order: no vector, no cipher text, no separator, the separator alone, and nothing at all.
  for (const std::string& broken : {value.substr(separator), value.substr(0, separator + 1),
                                    value.substr(0, separator) + value.substr(separator + 1),
                                    std::string("$"), std::string()}) {
    EXPECT_EQ(DecryptPublicCookie(Settings(), kName, broken), "") << '"' << broken << '"';
  }
}

// The name goes into the cipher as authenticated data, so it is not stored in the value but must
// be the same when deciphering.
TEST_F(PublicCookieTest, AValueIsBoundToItsCookieName) {
  const std::string value = EncryptPublicCookie(Settings(), kName, "1");
  EXPECT_EQ(DecryptPublicCookie(Settings(), "ovt-public-password", value), "");
  EXPECT_EQ(DecryptPublicCookie(Settings(), "", value), "");
}

TEST_F(PublicCookieTest, AnotherKeyCannotReadIt) {
  const std::string value = EncryptPublicCookie(Settings(), kName, "1");
  ConfigureCookieSettings({.key = NewKey()});
  EXPECT_EQ(DecryptPublicCookie(Settings(), kName, value), "");
}

TEST_F(PublicCookieTest, WithoutAUsableKeyNothingIsMadeOrRead) {
  const std::string value = EncryptPublicCookie(Settings(), kName, "1");
  // The two keys fail at different places: the empty one gives no cipher at once, while the other
  // reaches SetKey and is rejected there.
  for (const char* key : {"", "not a key"}) {
    ConfigureCookieSettings({.key = key});
    EXPECT_EQ(EncryptPublicCookie(Settings(), kName, "1"), "") << '"' << key << '"';
    EXPECT_EQ(DecryptPublicCookie(Settings(), kName, value), "") << '"' << key << '"';
  }
  // "not a key" has replaced the remembered key text by now, so the good key counts as new and is
  // decoded again.
  ConfigureCookieSettings({.key = key_});
  EXPECT_EQ(DecryptPublicCookie(Settings(), kName, value), "1") << "the key is taken again";
}

}  // namespace

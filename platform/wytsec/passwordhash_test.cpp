#include "wytsec/passwordhash.h"

#include <gtest/gtest.h>

namespace {

// Made with Python: hashlib.pbkdf2_hmac("sha256", b"s3cret", b"e2e-fixture-salt", 1000).
constexpr const char* kPythonHash =
    "pbkdf2-sha256$1000$ZTJlLWZpeHR1cmUtc2FsdA==$ngnVGv514IgyEHwVTG5jsX+6yeQ0H3wERJY1A7pSqec=";

TEST(PasswordHashTest, VerifiesWhatPythonAndHashPasswordMake) {
  EXPECT_TRUE(VerifyPassword("s3cret", kPythonHash));
  EXPECT_FALSE(VerifyPassword("s3cret ", kPythonHash));
  EXPECT_FALSE(VerifyPassword("", kPythonHash));
  // The fixture's salt and count must rebuild the Python text byte for byte, so this pins the
  // prefix, the field order and the Base64 form as well as the key.
  EXPECT_EQ(HashPassword("s3cret", "e2e-fixture-salt", 1000), kPythonHash);

  // The explicit length 6 keeps the leading NUL in the salt; built from a plain C string it would
  // be empty, and HashPassword refuses that.
  const std::string hash = HashPassword("pässwörd", std::string("\0\x01salt", 6), 2000);
  EXPECT_TRUE(VerifyPassword("pässwörd", hash));
  EXPECT_FALSE(VerifyPassword("passwort", hash));
}

TEST(PasswordHashTest, AHashThatBreaksTheFormMatchesNothing) {
  // Apart from the first two, each entry departs from kPythonHash's form in a field: 999 and
  // 10000001 lie one outside the limits, and the shortened key decodes to 24 bytes instead of 32.
  const char* broken[] = {
      "",
      "s3cret",
      "pbkdf2-sha1$1000$ZTJlLWZpeHR1cmUtc2FsdA==$ngnVGv514IgyEHwVTG5jsX+6yeQ0H3wERJY1A7pSqec=",
      "pbkdf2-sha256$999$ZTJlLWZpeHR1cmUtc2FsdA==$ngnVGv514IgyEHwVTG5jsX+6yeQ0H3wERJY1A7pSqec=",
      "pbkdf2-sha256$10000001$ZTJl$ngnVGv514IgyEHwVTG5jsX+6yeQ0H3wERJY1A7pSqec=",
      "pbkdf2-sha256$1e3$ZTJlLWZpeHR1cmUtc2FsdA==$ngnVGv514IgyEHwVTG5jsX+6yeQ0H3wERJY1A7pSqec=",
      "pbkdf2-sha256$1000$$ngnVGv514IgyEHwVTG5jsX+6yeQ0H3wERJY1A7pSqec=",
      "pbkdf2-sha256$1000$ZTJlLWZpeHR1cmUtc2FsdA==$ngnVGv514IgyEHwVTG5jsX+6yeQ0H3wE",
      "pbkdf2-sha256$1000$Z!Jl$ngnVGv514IgyEHwVTG5jsX+6yeQ0H3wERJY1A7pSqec=",
      "pbkdf2-sha256$1000$ZTJlLWZpeHR1cmUtc2FsdA==$ngnVGv514IgyEHwVTG5jsX+6yeQ0H3wERJY1A7pSqec=$x",
  };
  for (const char* hash : broken) EXPECT_FALSE(VerifyPassword("s3cret", hash)) << hash;
  EXPECT_EQ(HashPassword("x", "", 1000), "");
  EXPECT_EQ(HashPassword("x", "salt", 999), "");
}

TEST(PasswordHashTest, AStandInHashHasTheIterationsAndMatchesNoPassword) {
  EXPECT_EQ(PasswordIterations(kPythonHash), 1000u);
  EXPECT_EQ(PasswordIterations("pbkdf2-sha256$1000$$"), std::nullopt);
  const std::string stand_in = StandInHash(1234);
  EXPECT_EQ(PasswordIterations(stand_in), 1234u);
  // The same iterations must give a different text on a second call.
  EXPECT_NE(StandInHash(1234), stand_in) << "salt and key are random";
  for (const char* password : {"", "s3cret", "pw"}) {
    EXPECT_FALSE(VerifyPassword(password, stand_in));
  }
  EXPECT_EQ(StandInHash(kMinPasswordIterations - 1), "");
}

}  // namespace

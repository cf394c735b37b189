/*
 * Pins the exact text that LoggableSecret gives for known inputs and checks that a token's content
 * stays out of it.
 */
#include "h/loggable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LoggableSecretTest, GivesLengthAndShortDigest) {
  // base64url of SHA-256("hello") and of SHA-256("") begin so.
  EXPECT_EQ(LoggableSecret("hello"), "len=5 h=LPJNul-w");
  EXPECT_EQ(LoggableSecret(""), "len=0 h=47DEQpj8");
  // The explicit length 3 keeps the bytes behind the NUL. The unequal pair shares its length and
  // its leading "a", so only a digest over all three bytes tells them apart.
  EXPECT_EQ(LoggableSecret(std::string("a\0b", 3)), LoggableSecret(std::string("a\0b", 3)));
  EXPECT_NE(LoggableSecret(std::string("a\0b", 3)), LoggableSecret(std::string("a\0c", 3)));
}

TEST(LoggableSecretTest, NeverShowsTheValue) {
  const std::string token = "AppState:20250131|k3Y-SECRET-VALUE";
  const std::string loggable = LoggableSecret(token);
  EXPECT_EQ(loggable.find("SECRET"), std::string::npos) << loggable;
  const std::string prefix = "len=" + std::to_string(token.size()) + " h=";
  EXPECT_EQ(loggable.rfind(prefix, 0), 0u) << loggable;
  EXPECT_EQ(loggable.size(), prefix.size() + 8) << loggable;
}

}  // namespace

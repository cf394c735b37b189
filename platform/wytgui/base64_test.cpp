/*
 * Checks the encoders against fixed texts, then decodes what they wrote and compares it with the
 * input. The last test feeds the decoders malformed texts and makes sure the output string keeps
 * its old contents.
 */
#include "wytgui/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace WytGuiBase {
namespace {

std::string B64(std::string_view bytes, std::size_t line_length = 0) {
  return Binary2B64Str(bytes.data(), bytes.size(), line_length);
}

TEST(Base64Test, Rfc4648Vectors) {
  struct Vector {
    std::string bytes, base64, base16;
  };
  const std::vector<Vector> vectors = {
      {"", "", ""},
      {"f", "Zg==", "66"},
      {"fo", "Zm8=", "666F"},
      {"foo", "Zm9v", "666F6F"},
      {"foob", "Zm9vYg==", "666F6F62"},
      {"fooba", "Zm9vYmE=", "666F6F6261"},
      {"foobar", "Zm9vYmFy", "666F6F626172"},
  };
  for (const auto& v : vectors) {
    EXPECT_EQ(B64(v.bytes), v.base64);
    EXPECT_EQ(Binary2B16Str(v.bytes.data(), v.bytes.size()), v.base16);
    std::string decoded;
    ASSERT_TRUE(B64Str2Binary(v.base64, decoded)) << v.base64;
    EXPECT_EQ(decoded, v.bytes);
    // The padding may be left out.
    std::string unpadded = v.base64.substr(0, v.base64.find('='));
    ASSERT_TRUE(B64Str2Binary(unpadded, decoded)) << unpadded;
    EXPECT_EQ(decoded, v.bytes);
  }
}

TEST(Base64Test, UrlAlphabetWithoutPadding) {
  // These 24 bits are the digits 62, 63, 62, 63, the two values on which the alphabets differ.
  const std::string bytes = "\xFB\xFF\xBF";
  EXPECT_EQ(B64(bytes), "+/+/");
  EXPECT_EQ(Binary2B64UrlStr(bytes.data(), bytes.size()), "-_-_");
  EXPECT_EQ(Binary2B64UrlStr("\xFB\xFF", 2), "-_8");
  std::string decoded;
  ASSERT_TRUE(B64UrlStr2Binary("-_8", decoded));
  EXPECT_EQ(decoded, "\xFB\xFF");
  EXPECT_FALSE(B64Str2Binary("-_8", decoded));
  EXPECT_FALSE(B64UrlStr2Binary("+/8=", decoded));
}

TEST(Base64Test, EveryByteRoundTrips) {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  // 37 leaves a remainder of 1 when divided by 3, so the lengths run through groups ending in
  // three, one and two bytes.
  for (std::size_t length = 0; length <= bytes.size(); length += 37) {
    const std::string part = bytes.substr(0, length);
    std::string decoded;
    ASSERT_TRUE(B64Str2Binary(B64(part), decoded));
    EXPECT_EQ(decoded, part);
    ASSERT_TRUE(B64UrlStr2Binary(Binary2B64UrlStr(part.data(), part.size()), decoded));
    EXPECT_EQ(decoded, part);
  }
}

TEST(Base64Test, BreaksLinesOnlyWhenAsked) {
  EXPECT_EQ(B64("foobar", 4), "Zm9v\r\nYmFy");
  // A text that exactly fills one line gets no separator.
  EXPECT_EQ(B64("foobar", 8), "Zm9vYmFy");
  EXPECT_EQ(Binary2B16Str("foobar", 6, 4, "\n"), "666F\n6F62\n6172");
  EXPECT_EQ(B64(std::string(300, 'x')).find('\n'), std::string::npos);
}

TEST(Base64Test, RefusesInvalidTextAndDecodesNothing) {
  // "Zh==" and "Zm9=" have the right shape but non-zero spare bits: "h" is 33, whose low four bits
  // are 0001, and "9" is 61, whose low two bits are 01. In "Zg==Zg==" only the last padding is
  // removed, so the inner "=" is refused.
  for (std::string text : {"Z", "Zg=", "Zg===", "Zh==", "Zm9=", "Zm=v",
                           "====", "Zg==Zg==", "Zm9v YmFy", "Zm9v\r\nYmFy", "Zm9v!", "Zm9vYg==="}) {
    std::string decoded = "kept";
    EXPECT_FALSE(B64Str2Binary(text, decoded)) << text;
    EXPECT_FALSE(B64UrlStr2Binary(text, decoded)) << text;
    EXPECT_EQ(decoded, "kept");
  }
}

}  // namespace
}  // namespace WytGuiBase

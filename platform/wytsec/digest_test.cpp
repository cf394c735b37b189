/*
 * Checks the digest, text encoding and HMAC functions against known values and against each other.
 * The encoding tests matter to the rest, since digests and tags are compared as text: a value must
 * have exactly one accepted text. The HMAC tests also cover the context that each thread keeps
 * between calls.
 */
#include "wytsec/digest.h"

#include "wytsec/hmac.h"
#include "wytsec/secencoding.h"

#include <gtest/gtest.h>

namespace WytOssSec {
namespace {

// A SHA-256 digest of 32 bytes gives 43 characters and a SHA-512 digest of 64 bytes gives 86, both
// without padding.
TEST(DigestTest, KnownDigestsInBase64Url) {
  EXPECT_EQ(CreateDigest("abc", kDigestSha256, kSecEncodingBase64Url),
            "ungWv48Bz-pBQUDeXa4iI7ADYaOWF3qctBD_YfIAFa0");
  EXPECT_EQ(
      CreateDigest("abc", kDigestSha512, kSecEncodingBase64Url),
      "3a81oZNherrMQXNJriBBMRLm-k6JqX6iCp7u5ktV05ohkpkqJ0_BqDa6PCOj_uu9RU1EI2Q86A4qmslPpUyknw");
}

TEST(DigestTest, StableAndFreeOfSeparators) {
  for (int kind : {kDigestSha256, kDigestSha512}) {
    for (int i = 0; i < 200; ++i) {
      std::string text = "127.0.0.1-" + std::to_string(8000 + i);
      std::string digest = CreateDigest(text, kind, kSecEncodingBase64Url);
      ASSERT_FALSE(digest.empty());
      EXPECT_EQ(digest, CreateDigest(text, kind, kSecEncodingBase64Url));
      EXPECT_EQ(digest.find_first_of("$ :;=+/"), std::string::npos) << digest;
    }
  }
}

TEST(DigestTest, UnknownKindOrEncodingGivesNothing) {
  EXPECT_EQ(CreateDigest("abc", 7, kSecEncodingBase64Url), "");
  EXPECT_EQ(CreateDigest("abc", kDigestSha256, 9), "");
}

TEST(SecEncodingTest, RoundTripAndStrictDecoding) {
  std::string text;
  // The 24 bits split into the six-bit values 62, 63, 63 and 62, which are the two characters
  // where base64url differs from standard base64.
  ASSERT_EQ(EncodeBytes("\xfb\xff\xfe", kSecEncodingBase64Url, text), S_OK);
  EXPECT_EQ(text, "-__-");
  std::string bytes;
  // "8" stands for 60, binary 111100: four bits complete the second byte and the two spare bits
  // are zero.
  ASSERT_EQ(DecodeText("-_8", kSecEncodingBase64Url, bytes), S_OK);
  EXPECT_EQ(bytes, "\xfb\xff");
  // Empty text is a valid value, and its result must replace the bytes of the call before.
  ASSERT_EQ(DecodeText("", kSecEncodingBase64Url, bytes), S_OK);
  EXPECT_EQ(bytes, "");
  // Padding, the standard alphabet, separators, a dangling character and
  // non-zero spare bits are all refused.
  for (const char* bad : {"-_8=", "+/8", "-_ 8", "ab$c", "abcde", "-_9", "AB"}) {
    // "-_9" ends in 61, binary 111101, so a spare bit is set; "AB" has four spare bits with the
    // value 1.
    EXPECT_TRUE(FAILED(DecodeText(bad, kSecEncodingBase64Url, bytes))) << bad;
  }
}

// Of the 64 last characters, those whose spare bits are zero decode (all
// after whole groups of four, 4 after one byte, 16 after two), and each
// encodes back to its text.
TEST(SecEncodingTest, OnlyTheCanonicalTextOfAValueDecodes) {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  // A lone character carries six bits, too few for a byte. After "w" four bits are spare, leaving
  // 64 / 16 = 4 endings; after "wx" two are spare, leaving 64 / 4 = 16.
  const std::pair<std::string, int> heads[] = {{"", 0}, {"w", 4}, {"wx", 16}, {"wxy", 64}};
  for (const auto& [head, expected] : heads) {
    int decoded = 0;
    for (const char last : alphabet) {
      const std::string text = head + last;
      std::string bytes;
      if (FAILED(DecodeText(text, kSecEncodingBase64Url, bytes))) continue;
      ++decoded;
      std::string again;
      ASSERT_EQ(EncodeBytes(bytes, kSecEncodingBase64Url, again), S_OK);
      EXPECT_EQ(again, text);
    }
    EXPECT_EQ(decoded, expected) << "after \"" << head << "\"";
  }
}

TEST(HmacTest, Rfc4231Vector) {
  std::string mac;
  ASSERT_EQ(HmacSha256Text("Jefe", "what do ya want for nothing?", kSecEncodingBase64Url, mac),
            S_OK);
  EXPECT_EQ(mac, "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM");
  std::string raw;
  // Empty key and data are legal for HMAC and still give a full-size tag.
  ASSERT_EQ(HmacSha256("", "", raw), S_OK);
  EXPECT_EQ(raw.size(), kHmacSha256Size);
}

// The order of the cases matters: a changed key must rekey the thread's context, while the
// repeated "Jefe" in the fourth case takes the path that reuses it. A stale key or leftover data
// would change a tag.
TEST(HmacTest, TagsOfAlternatingKeysOnOneThreadMatchTheirOwnKeys) {
  const struct {
    const char* key;
    const char* data;
    const char* tag;
  } cases[] = {
      {"Jefe", "what do ya want for nothing?", "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM"},
      {"", "", "thNnmggU2ex3L5XXeMNfxf8Wl8STcVZTxscSFEKSxa0"},
      {"Jefe", "what do ya want for nothing?", "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM"},
      {"Jefe", "what do ya want for nothing?", "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM"},
      {"", "", "thNnmggU2ex3L5XXeMNfxf8Wl8STcVZTxscSFEKSxa0"},
  };
  for (const auto& c : cases) {
    std::string mac;
    ASSERT_EQ(HmacSha256Text(c.key, c.data, kSecEncodingBase64Url, mac), S_OK);
    EXPECT_EQ(mac, c.tag) << "key \"" << c.key << "\"";
  }
}

TEST(HmacTest, ConstantTimeEquals) {
  EXPECT_TRUE(ConstantTimeEquals("abc", "abc"));
  EXPECT_TRUE(ConstantTimeEquals("", ""));
  EXPECT_FALSE(ConstantTimeEquals("abc", "abd"));
  // Differing lengths are settled before the bytes are compared, so the shorter text is not read
  // past its end.
  EXPECT_FALSE(ConstantTimeEquals("abc", "abcd"));
}

}  // namespace
}  // namespace WytOssSec

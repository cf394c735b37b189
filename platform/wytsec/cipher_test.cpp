/*
 * Exercises Cipher through its text interface, with every key, IV and cipher text passed as an
 * encoded string. Seal makes a fresh key and IV and returns them with the cipher text, and Open
 * rebuilds a second cipher from those texts alone, so a round trip shows that nothing else is
 * needed. Tamper changes a value while keeping its text decodable. One test keeps a single cipher
 * across several values, because state prepared for one key could otherwise leak into the next.
 */
#include "wytsec/cipher.h"

#include "wytsec/secencoding.h"

#include <gtest/gtest.h>

namespace WytOssSec {
namespace {

constexpr int kText = kSecEncodingBase64Url;
constexpr int kSealed = kSecEncodingCipherText;

// A protected value as the callers store it: IV text, "$", cipher text.
struct Sealed {
  // Made anew by each Seal call, so two sealed values never open with each other's key, barring a
  // chance match of random keys.
  std::string key;
  std::string iv;
  std::string cipher_text;
};

// The checks are EXPECT because ASSERT can only be used in functions that return void. GenIV must
// come before Encrypt, which consumes the IV.
Sealed Seal(std::string_view plain, std::string_view aad = {}) {
  Cipher cipher(kCipherAes256Gcm);
  Sealed s;
  EXPECT_EQ(cipher.GenKey(), S_OK);
  EXPECT_EQ(cipher.GenIV(), S_OK);
  EXPECT_EQ(cipher.Encrypt(plain, kSealed, s.cipher_text, aad), S_OK);
  s.key = cipher.GetKey(kText);
  s.iv = cipher.GetIV(kText);
  return s;
}

HRESULT Open(const Sealed& s, std::string& plain, std::string_view aad = {}) {
  Cipher cipher(kCipherAes256Gcm);
  HRESULT hr = cipher.SetKey(s.key, kText);
  // A key or IV that is refused here ends the call before Decrypt, and then `plain` keeps its old
  // content.
  if (SUCCEEDED(hr)) hr = cipher.SetIV(s.iv, kText);
  if (SUCCEEDED(hr)) hr = cipher.Decrypt(s.cipher_text, kSealed, plain, aad);
  return hr;
}

// Flips one bit of the value that a text encodes.
std::string Tamper(const std::string& text) {
  std::string bytes;
  EXPECT_EQ(DecodeText(text, kText, bytes), S_OK);
  // Flipping a decoded byte keeps the length and the alphabet intact, so the refusal comes from
  // authentication and not from decoding. In a 12-byte IV, the byte at index 6 changes.
  bytes[bytes.size() / 2] ^= 0x01;
  std::string out;
  EXPECT_EQ(EncodeBytes(bytes, kText, out), S_OK);
  return out;
}

TEST(CipherTest, RoundTripWithFreshIvPerValue) {
  // The length is given because the text holds a zero byte, at which a plain C string would end:
  // 35 bytes up to "secret", then the zero and "x".
  const std::string plain = std::string("10.0.0.1\n2024-05-01T10:00:00\nsecret\0x", 37);
  Sealed a = Seal(plain);
  // Without padding, 32 bytes take 43 characters (ten groups of four, then three for the last two
  // bytes), and 12 bytes take 16.
  EXPECT_EQ(a.key.size(), 43u);
  EXPECT_EQ(a.iv.size(), 16u);
  std::string back;
  ASSERT_EQ(Open(a, back), S_OK);
  EXPECT_EQ(back, plain);

  Cipher cipher(kCipherAes256Gcm);
  ASSERT_EQ(cipher.SetKey(a.key, kText), S_OK);
  ASSERT_EQ(cipher.GenIV(), S_OK);
  std::string first;
  ASSERT_EQ(cipher.Encrypt(plain, kSealed, first), S_OK);
  std::string again;
  EXPECT_TRUE(FAILED(cipher.Encrypt(plain, kSealed, again))) << "an IV serves one value only";
  ASSERT_EQ(cipher.GenIV(), S_OK);
  ASSERT_EQ(cipher.Encrypt(plain, kSealed, again), S_OK);
  EXPECT_NE(first, again);
  // Callers join these texts with "$", so a separator inside one would make the stored value split
  // in the wrong place.
  for (const std::string& text : {a.key, a.iv, a.cipher_text, first, again}) {
    EXPECT_EQ(text.find_first_of("$ :;"), std::string::npos) << text;
  }
}

TEST(CipherTest, EmptyValueRoundTrips) {
  Sealed s = Seal("");
  // Starts non-empty, so that the check fails if Decrypt succeeds without writing its result.
  std::string back = "x";
  ASSERT_EQ(Open(s, back), S_OK);
  EXPECT_EQ(back, "");
}

TEST(CipherTest, RefusesTamperingAndWrongKey) {
  Sealed good = Seal("the plain text", "user-1");
  std::string plain;
  ASSERT_EQ(Open(good, plain, "user-1"), S_OK);

  Sealed wrong_key = good;
  // A well-formed key of the right size, so SetKey accepts it and Decrypt has to notice.
  wrong_key.key = Seal("other").key;
  Sealed changed_iv = good;
  changed_iv.iv = Tamper(good.iv);
  Sealed changed_text = good;
  changed_text.cipher_text = Tamper(good.cipher_text);
  Sealed changed_tag = good;
  {
    std::string bytes;
    ASSERT_EQ(DecodeText(good.cipher_text, kSealed, bytes), S_OK);
    // The tag comes last in the decoded bytes, so this touches the tag alone.
    bytes.back() ^= 0x80;
    ASSERT_EQ(EncodeBytes(bytes, kSealed, changed_tag.cipher_text), S_OK);
  }
  Sealed cut = good;
  // Ten characters are too few to carry the 16-byte tag.
  cut.cipher_text.resize(10);
  for (const Sealed& s : {wrong_key, changed_iv, changed_text, changed_tag, cut}) {
    plain = "stale";
    EXPECT_TRUE(FAILED(Open(s, plain, "user-1")));
    EXPECT_EQ(plain, "");
  }
  EXPECT_TRUE(FAILED(Open(good, plain, "user-2"))) << "additional data is bound";
  EXPECT_TRUE(FAILED(Open(good, plain))) << "additional data is bound";
}

// A reader keeps one cipher: a refused value leaves it whole for the next,
// and a new key replaces the one prepared for the values before.
TEST(CipherTest, OneCipherReadsValueAfterValue) {
  const Sealed first = Seal("first");
  const Sealed other = Seal("other");
  Cipher cipher(kCipherAes256Gcm);
  ASSERT_EQ(cipher.SetKey(first.key, kText), S_OK);
  const auto read = [&](const Sealed& s, std::string_view cipher_text) {
    std::string plain;
    // The IV is set for each value, since each was sealed under its own.
    if (FAILED(cipher.SetIV(s.iv, kText)) || FAILED(cipher.Decrypt(cipher_text, kSealed, plain))) {
      return std::string("refused");
    }
    return plain;
  };
  EXPECT_EQ(read(first, Tamper(first.cipher_text)), "refused");
  EXPECT_EQ(read(first, first.cipher_text), "first");
  // Reading the same value twice is allowed: the one-use rule for IVs binds Encrypt only.
  EXPECT_EQ(read(first, first.cipher_text), "first");
  EXPECT_EQ(read(other, other.cipher_text), "refused");
  ASSERT_EQ(cipher.SetKey(other.key, kText), S_OK);
  EXPECT_EQ(read(other, other.cipher_text), "other");
  EXPECT_EQ(read(first, first.cipher_text), "refused");
  // GenKey must drop the prepared decryption key just as SetKey does, or `other` would still open.
  ASSERT_EQ(cipher.GenKey(), S_OK);
  EXPECT_EQ(read(other, other.cipher_text), "refused");
}

TEST(CipherTest, RefusesMalformedKeysAndInvalidAlgorithm) {
  Cipher cipher(kCipherAes256Gcm);
  EXPECT_TRUE(cipher.IsValid());
  EXPECT_EQ(cipher.GetKey(kText), "");
  // Valid base64url, but seven characters give 5 bytes where a key needs 32.
  EXPECT_TRUE(FAILED(cipher.SetKey("c2hvcnQ", kText)));
  EXPECT_TRUE(FAILED(cipher.SetIV("not base64$", kText)));
  std::string text;
  EXPECT_TRUE(FAILED(cipher.Encrypt("x", kSealed, text))) << "no key";

  Cipher unknown(1);
  EXPECT_FALSE(unknown.IsValid());
  EXPECT_TRUE(FAILED(unknown.GenKey()));
  EXPECT_EQ(unknown.GetKey(kText), "");
}

}  // namespace
}  // namespace WytOssSec

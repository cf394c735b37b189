/*
 * Checks the token format from both ends: what encoding packs, and which texts decoding takes or
 * refuses with which complaint. The helpers build tokens for one fixed user, and the tests compare
 * raw bytes as well as decoded parts, so a mistake made alike in encoding and decoding still
 * shows.
 */
#include "public/sessiontoken.h"

#include "wytgui/base64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The hex digits split into 0001, 0001, 01 and 0001bd, the four numbers of the address; 0x1bd is
// 445.
constexpr JuxLib::ObjectId kUser = 0x00010001010001bd;  // JUX.1.1.1.445
const std::string kSecret = WytGuiBase::Binary2B64Str("0123456789abcdef", 16);

std::string Token(JuxLib::ObjectId user, const std::string& secret) {
  std::string token;
  // EXPECT and not ASSERT, because gtest's fatal checks compile only in functions that return
  // void.
  EXPECT_EQ(EncodeSessionToken(user, secret, token), S_OK) << secret;
  return token;
}

// The Base64 text of `size` bytes of the id and a secret, without padding.
std::string Unpadded(std::size_t size) {
  // The explicit length 8 is needed: the id holds zero bytes, and without it the string would end
  // after its first two.
  const std::string bytes = std::string("\xbd\x01\x00\x01\x01\x00\x01\x00", 8) + "0123456789abcdef";
  // 22 bytes encode to 32 characters, two of them padding, so 30 are left; 23 bytes leave 31.
  std::string text = WytGuiBase::Binary2B64Str(bytes.data(), size);
  while (text.back() == '=') text.pop_back();
  return text;
}

std::string Bytes(const std::string& text) {
  std::string bytes;
  EXPECT_TRUE(WytGuiBase::B64Str2Binary(text, bytes)) << text;
  return bytes;
}

TEST(SessionTokenTest, TheIdLeadsLittleEndianAndNamesItsAddress) {
  const std::string token = Token(kUser, kSecret);
  EXPECT_EQ(token.size(), 32u);
  EXPECT_EQ(Bytes(token), std::string("\xbd\x01\x00\x01\x01\x00\x01\x00", 8) + "0123456789abcdef");
  std::string complaint;
  const std::optional<SessionTokenParts> parts = DecodeSessionToken(token, complaint);
  ASSERT_TRUE(parts) << complaint;
  EXPECT_EQ(parts->user_id, kUser);
  EXPECT_EQ(parts->secret, kSecret);
  EXPECT_EQ(SessionTokenUserAddress(parts->user_id), "JUX.1.1.1.445");
  EXPECT_EQ(JuxLib::ParseAddress("JUX.1.1.1.445")->address.GetID(), kUser);
  EXPECT_EQ(SessionTokenUserAddress(0), "");
}

// RFC 4648, section 10, as secret texts with and without their padding:
// the token carries the bytes they stand for.
TEST(SessionTokenTest, SecretsAreBase64WithOrWithoutPadding) {
  const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, text] : vectors) {
    std::string unpadded = text;
    while (!unpadded.empty() && unpadded.back() == '=') unpadded.pop_back();
    for (const std::string& secret : {std::string(text), unpadded}) {
      EXPECT_EQ(Bytes(Token(kUser, secret)).substr(8), plain) << secret;
    }
  }
  std::string token = "kept";
  // "Zg=" has one of the two padding characters its group needs, and "Z" carries 6 bits, less than
  // one byte.
  for (const char* bad : {"Zm9v!", "Zg=", "Z", "Zm 9v", "=Zg"}) {
    EXPECT_EQ(EncodeSessionToken(kUser, bad, token), OLE_E_CANTCONVERT) << bad;
  }
  // A refused secret leaves the caller's token as it was.
  EXPECT_EQ(token, "kept");
}

TEST(SessionTokenTest, OnlyTwentyFourBytesOfBase64Decode) {
  const std::string token = Token(kUser, kSecret);
  struct Case {
    std::string text;
    const char* complaint;  // empty: decodes
  };
  // The first 29 characters reach the nominal size, 32 / 4 * 3 = 24, but leave a lone character in
  // the last group. The first 30 hold 180 bits, 22 bytes and 4 spare bits; the spare bits come
  // from the secret's 'e' (0x65) and are not zero. Unpadded(22) is 30 characters too, but its
  // spare bits are zero, so it decodes.
  const Case cases[] = {
      {"", "Invalid token length 0"},
      {token.substr(0, 28), "Invalid token length 21"},
      {token.substr(0, 29), "Could not decode token"},
      {Unpadded(22), ""},
      {Unpadded(22) + "==", ""},
      {Unpadded(23), ""},
      {token.substr(0, 30), "Could not decode token"},
      {token, ""},
      {token + "A", "Invalid token length 27"},
      {Token(kUser, ""), "Invalid token length 9"},
      {std::string(65536, 'A'), "Invalid token length 49152"},
      {std::string(28, 'A') + "====", "Could not decode token"},
      {"================================", "Could not decode token"},
      {std::string(31, 'A') + "!", "Could not decode token"},
  };
  for (const Case& c : cases) {
    // Filled beforehand, so the cases that decode also prove that the complaint is cleared.
    std::string complaint = "stale";
    const std::optional<SessionTokenParts> parts = DecodeSessionToken(c.text, complaint);
    EXPECT_EQ(parts.has_value(), *c.complaint == 0) << c.text.substr(0, 40);
    EXPECT_EQ(complaint, c.complaint) << c.text.substr(0, 40);
  }
  std::string complaint;
  const std::optional<SessionTokenParts> zero =
      DecodeSessionToken(WytGuiBase::Binary2B64Str(std::string(24, '\0').data(), 24), complaint);
  ASSERT_TRUE(zero);
  // An id of zero still decodes; refusing it is left to the user lookup.
  EXPECT_EQ(zero->user_id, 0);
  EXPECT_EQ(SessionTokenUserAddress(zero->user_id), "");
}

}  // namespace

// The text of a session token: the Base64 text (standard alphabet, no line
// breaks) of 24 bytes, the user's 8-byte object id (little-endian, packed as
// juxlib/address.h packs addresses) and 16 secret bytes that only the kernel
// makes and checks. The engine copies the secret in and out and never reads
// it; inside the engine the secret travels as its own Base64 text.
//
//   std::string token;
//   if (SUCCEEDED(EncodeSessionToken(user_id, secret_text, token))) ...
//   std::string complaint;
//   if (const auto parts = DecodeSessionToken(token, complaint)) ... parts->user_id
#pragma once

#include "com/hresult.h"
#include "juxlib/address.h"

#include <optional>
#include <string>
#include <string_view>

// The bytes of a token of the accepted size.
inline constexpr std::size_t kSessionTokenBytes = 24;

// The user's id and the secret text a token carries.
struct SessionTokenParts {
  JuxLib::ObjectId user_id = 0;
  std::string secret;
};

// The token of `user_id` and `secret` (Base64 text, possibly empty); 0, or
// OLE_E_CANTCONVERT when the secret is no Base64 text.
[[nodiscard]] HRESULT EncodeSessionToken(JuxLib::ObjectId user_id, std::string_view secret,
                                         std::string& token);

// The parts of `token`; none when it is no token, and `complaint` says why:
// "Invalid token length <n>" when its nominal size, n = (length + 3) / 4 * 3,
// is not 24 (29 to 32 characters pass), "Could not decode token" when it is
// no Base64 text or holds less than the id and one secret byte.
std::optional<SessionTokenParts> DecodeSessionToken(std::string_view token, std::string& complaint);

// The address text of a user id ("JUX.a.b.c.d"); empty for 0.
std::string SessionTokenUserAddress(JuxLib::ObjectId user_id);

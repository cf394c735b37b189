#include "public/sessiontoken.h"

#include "wytgui/base64.h"

#include <cstdint>

namespace {

constexpr std::size_t kIdBytes = 8;

void AppendId(JuxLib::ObjectId user_id, std::string& bytes) {
  auto bits = static_cast<std::uint64_t>(user_id);
  for (std::size_t i = 0; i < kIdBytes; ++i, bits >>= 8) {
    bytes.push_back(static_cast<char>(bits & 0xFF));
  }
}

JuxLib::ObjectId ReadId(std::string_view bytes) {
  std::uint64_t bits = 0;
  for (std::size_t i = kIdBytes; i-- > 0;) {
    bits = (bits << 8) | static_cast<unsigned char>(bytes[i]);
  }
  return static_cast<JuxLib::ObjectId>(bits);
}

}  // namespace

HRESULT EncodeSessionToken(JuxLib::ObjectId user_id, std::string_view secret, std::string& token) {
  std::string secret_bytes;
  if (!WytGuiBase::B64Str2Binary(secret, secret_bytes)) return OLE_E_CANTCONVERT;
  std::string bytes;
  bytes.reserve(kIdBytes + secret_bytes.size());
  AppendId(user_id, bytes);
  bytes += secret_bytes;
  token = WytGuiBase::Binary2B64Str(bytes.data(), bytes.size());
  return S_OK;
}

std::optional<SessionTokenParts> DecodeSessionToken(std::string_view token,
                                                    std::string& complaint) {
  complaint.clear();
  const std::size_t nominal = (token.size() + 3) / 4 * 3;
  if (nominal != kSessionTokenBytes) {
    complaint = "Invalid token length " + std::to_string(nominal);
    return std::nullopt;
  }
  std::string bytes;
  if (!WytGuiBase::B64Str2Binary(token, bytes) || bytes.size() <= kIdBytes) {
    complaint = "Could not decode token";
    return std::nullopt;
  }
  const std::string_view secret = std::string_view(bytes).substr(kIdBytes);
  return SessionTokenParts{ReadId(bytes), WytGuiBase::Binary2B64Str(secret.data(), secret.size())};
}

std::string SessionTokenUserAddress(JuxLib::ObjectId user_id) {
  return JuxLib::Address::FromID(user_id).ToString();
}

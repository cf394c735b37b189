#include "wytsec/hmac.h"

#include "wytsec/secencoding.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace WytOssSec {

HRESULT HmacSha256(std::string_view key, std::string_view data, std::string& mac) {
  static constexpr unsigned char kNoBytes[1] = {0};
  unsigned char tag[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  const void* key_bytes = key.empty() ? kNoBytes : static_cast<const void*>(key.data());
  const auto* data_bytes =
      data.empty() ? kNoBytes : reinterpret_cast<const unsigned char*>(data.data());
  if (HMAC(EVP_sha256(), key_bytes, static_cast<int>(key.size()), data_bytes, data.size(), tag,
           &size) == nullptr) {
    return E_FAIL;
  }
  mac.assign(reinterpret_cast<const char*>(tag), size);
  return S_OK;
}

HRESULT HmacSha256Text(std::string_view key, std::string_view data, int encoding,
                       std::string& text) {
  std::string mac;
  HRESULT hr = HmacSha256(key, data, mac);
  return FAILED(hr) ? hr : EncodeBytes(mac, encoding, text);
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace WytOssSec

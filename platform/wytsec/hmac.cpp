#include "wytsec/hmac.h"

#include "wytsec/secencoding.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>

namespace WytOssSec {
namespace {

constexpr unsigned char kNoBytes[1] = {0};

const unsigned char* BytesOf(std::string_view text) {
  return text.empty() ? kNoBytes : reinterpret_cast<const unsigned char*>(text.data());
}

// A one-shot MAC fetches its algorithm and digest on every call, which costs
// more than the tag of a short text. Each thread keeps one context keyed
// with the last key it used and re-initialises it for the next tag.
class KeyedMac {
 public:
  KeyedMac() = default;
  KeyedMac(const KeyedMac&) = delete;
  KeyedMac& operator=(const KeyedMac&) = delete;
  ~KeyedMac() { Reset(); }

  // The context ready for a tag under `key`; null when it cannot be made.
  EVP_MAC_CTX* For(std::string_view key) {
    if (context_ != nullptr && key == key_) {
      if (EVP_MAC_init(context_, nullptr, 0, nullptr) == 1) return context_;
    }
    Reset();
    // Fetched once for the process, as the digests are: a new key then costs
    // no provider lookup. Fetched algorithms are immutable and shared.
    static EVP_MAC* const kHmac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    if (kHmac == nullptr) return nullptr;
    context_ = EVP_MAC_CTX_new(kHmac);
    char digest[] = "SHA256";
    const OSSL_PARAM parameters[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_end()};
    if (context_ == nullptr || EVP_MAC_init(context_, BytesOf(key), key.size(), parameters) != 1) {
      Reset();
      return nullptr;
    }
    key_.assign(key);
    return context_;
  }

 private:
  void Reset() {
    EVP_MAC_CTX_free(context_);
    context_ = nullptr;
    OPENSSL_cleanse(key_.data(), key_.size());
    key_.clear();
  }

  EVP_MAC_CTX* context_ = nullptr;
  std::string key_;
};

}  // namespace

HRESULT HmacSha256(std::string_view key, std::string_view data, std::string& mac) {
  thread_local KeyedMac keyed;
  EVP_MAC_CTX* context = keyed.For(key);
  unsigned char tag[EVP_MAX_MD_SIZE];
  std::size_t size = 0;
  if (context == nullptr || EVP_MAC_update(context, BytesOf(data), data.size()) != 1 ||
      EVP_MAC_final(context, tag, &size, sizeof(tag)) != 1) {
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

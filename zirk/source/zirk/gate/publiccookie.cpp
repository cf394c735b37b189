/*
 * Enciphers and deciphers cookie values with one cipher object per thread, which both directions
 * fetch through KeyedCipher. Failures of key, vector or cipher all end in an empty text, so
 * callers cannot tell them apart.
 */
#include "gate/publiccookie.h"

#include "wytsec/cipher.h"
#include "wytsec/secencoding.h"

namespace {

using WytOssSec::Cipher;

constexpr char kSeparator = '$';

// The thread's cipher with the configured key, null without a usable one.
// The key text is decoded (and the key prepared) once and again only when
// the settings hand another.
Cipher* KeyedCipher(const CookieSettings& settings) {
  struct Keyed {
    std::string text;
    Cipher cipher{WytOssSec::kCipherAes256Gcm};
    bool ready = false;
  };
  // The vector is set on the cipher object itself between calls, so threads must not share one.
  thread_local Keyed keyed;
  const std::string key = settings.GetCipherKey();
  if (key.empty()) return nullptr;
  // An empty key has already returned, so the first key always differs from the initial empty
  // text. A key that fails is remembered too: it is not decoded again on each call, and ready
  // stays false until the text changes.
  if (key != keyed.text) {
    keyed.ready = SUCCEEDED(keyed.cipher.SetKey(key, WytOssSec::kSecEncodingBase64Url));
    keyed.text = key;
  }
  return keyed.ready ? &keyed.cipher : nullptr;
}

}  // namespace

std::string EncryptPublicCookie(const CookieSettings& settings, std::string_view name,
                                std::string_view plain) {
  Cipher* cipher = KeyedCipher(settings);
  std::string encrypted;
  // The vector must be new before enciphering, because GCM breaks down when a vector is used twice
  // with one key.
  if (cipher == nullptr || FAILED(cipher->GenIV()) ||
      FAILED(cipher->Encrypt(plain, WytOssSec::kSecEncodingCipherText, encrypted, name)) ||
      encrypted.empty()) {
    return {};
  }
  return cipher->GetIV(WytOssSec::kSecEncodingBase64Url) + kSeparator + encrypted;
}

std::string DecryptPublicCookie(const CookieSettings& settings, std::string_view name,
                                std::string_view value) {
  const std::size_t separator = value.find(kSeparator);
  if (separator == 0 || separator == std::string_view::npos || separator + 1 == value.size()) {
    return {};
  }
  Cipher* cipher = KeyedCipher(settings);
  std::string plain;
  if (cipher == nullptr ||
      FAILED(cipher->SetIV(value.substr(0, separator), WytOssSec::kSecEncodingBase64Url)) ||
      FAILED(cipher->Decrypt(value.substr(separator + 1), WytOssSec::kSecEncodingCipherText, plain,
                             name))) {
    return {};
  }
  return plain;
}

#include "gate/publiccookie.h"

#include "gate/cookiesettings.h"
#include "wytsec/cipher.h"
#include "wytsec/secencoding.h"

namespace {

using WytOssSec::Cipher;

constexpr char kSeparator = '$';

// The thread's cipher with the configured key, null without a usable one.
// The key text is decoded once and again only when the settings hand
// another.
Cipher* KeyedCipher(const JuxLib::CJuxTransaction& transaction) {
  struct Keyed {
    std::string text;
    Cipher cipher{WytOssSec::kCipherAes256Gcm};
    bool ready = false;
  };
  thread_local Keyed keyed;
  const std::string key = GetTransactionCookieSettings(transaction).GetCipherKey();
  if (key.empty()) return nullptr;
  if (key != keyed.text) {
    keyed.ready = SUCCEEDED(keyed.cipher.SetKey(key, WytOssSec::kSecEncodingBase64Url));
    keyed.text = key;
  }
  return keyed.ready ? &keyed.cipher : nullptr;
}

}  // namespace

std::string EncryptPublicCookie(const JuxLib::CJuxTransaction& transaction, std::string_view name,
                                std::string_view plain) {
  Cipher* cipher = KeyedCipher(transaction);
  std::string encrypted;
  if (cipher == nullptr || FAILED(cipher->GenIV()) ||
      FAILED(cipher->Encrypt(plain, WytOssSec::kSecEncodingCipherText, encrypted, name)) ||
      encrypted.empty()) {
    return {};
  }
  return cipher->GetIV(WytOssSec::kSecEncodingBase64Url) + kSeparator + encrypted;
}

std::string DecryptPublicCookie(const JuxLib::CJuxTransaction& transaction, std::string_view name,
                                std::string_view value) {
  const std::size_t separator = value.find(kSeparator);
  if (separator == 0 || separator == std::string_view::npos || separator + 1 == value.size()) {
    return {};
  }
  Cipher* cipher = KeyedCipher(transaction);
  std::string plain;
  if (cipher == nullptr ||
      FAILED(cipher->SetIV(value.substr(0, separator), WytOssSec::kSecEncodingBase64Url)) ||
      FAILED(cipher->Decrypt(value.substr(separator + 1), WytOssSec::kSecEncodingCipherText, plain,
                             name))) {
    return {};
  }
  return plain;
}

#include "gate/publiccookie.h"

#include "gate/cookiesettings.h"
#include "wytsec/cipher.h"
#include "wytsec/secencoding.h"

namespace {

using WytOssSec::Cipher;

constexpr char kSeparator = '$';

// A cipher holding the configured key; invalid without one.
bool PrepareCipher(const JuxLib::CJuxTransaction& transaction, Cipher& cipher) {
  const std::string key = GetTransactionCookieSettings(transaction).GetCipherKey();
  return cipher.IsValid() && !key.empty() &&
         SUCCEEDED(cipher.SetKey(key, WytOssSec::kSecEncodingBase64Url));
}

}  // namespace

std::string EncryptPublicCookie(const JuxLib::CJuxTransaction& transaction, std::string_view name,
                                std::string_view plain) {
  Cipher cipher(WytOssSec::kCipherAes256Gcm);
  std::string encrypted;
  if (!PrepareCipher(transaction, cipher) || FAILED(cipher.GenIV()) ||
      FAILED(cipher.Encrypt(plain, WytOssSec::kSecEncodingCipherText, encrypted, name)) ||
      encrypted.empty()) {
    return {};
  }
  return cipher.GetIV(WytOssSec::kSecEncodingBase64Url) + kSeparator + encrypted;
}

std::string DecryptPublicCookie(const JuxLib::CJuxTransaction& transaction, std::string_view name,
                                std::string_view value) {
  const std::size_t separator = value.find(kSeparator);
  if (separator == 0 || separator == std::string_view::npos || separator + 1 == value.size()) {
    return {};
  }
  Cipher cipher(WytOssSec::kCipherAes256Gcm);
  std::string plain;
  if (!PrepareCipher(transaction, cipher) ||
      FAILED(cipher.SetIV(value.substr(0, separator), WytOssSec::kSecEncodingBase64Url)) ||
      FAILED(cipher.Decrypt(value.substr(separator + 1), WytOssSec::kSecEncodingCipherText, plain,
                            name))) {
    return {};
  }
  return plain;
}

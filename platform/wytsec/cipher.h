// Symmetric authenticated encryption of short values (cookies, state parts).
//
// Algorithm 3 is AES-256-GCM: a 32-byte key, a 12-byte IV and a 16-byte tag.
// Keys and IVs travel as text in kSecEncodingBase64Url; cipher texts are
// kSecEncodingCipherText (the cipher text followed by the tag). A changed
// cipher text, tag or IV, a wrong key or different additional data make
// Decrypt fail.
//
// An IV is used for one value only: Encrypt takes the IV that GenIV made and
// refuses to encrypt again until GenIV has made a new one. SetIV is for
// decryption. A cipher object belongs to one thread at a time; it keeps its
// key prepared for decryption between calls, so that a reader that keeps
// one cipher pays for the key once.
#pragma once

#include "com/hresult.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

struct evp_cipher_ctx_st;

namespace WytOssSec {

enum CipherAlgorithm : int {
  kCipherAes256Gcm = 3,
};

class Cipher {
 public:
  static constexpr std::size_t kKeySize = 32;
  static constexpr std::size_t kIvSize = 12;
  static constexpr std::size_t kTagSize = 16;

  // An unknown algorithm gives an invalid cipher on which every call fails.
  explicit Cipher(int algorithm);
  ~Cipher();
  Cipher(const Cipher&) = delete;
  Cipher& operator=(const Cipher&) = delete;

  bool IsValid() const { return valid_; }

  HRESULT GenKey();
  // Empty when no key is set or the encoding is unknown.
  std::string GetKey(int encoding) const;
  HRESULT SetKey(std::string_view text, int encoding);

  HRESULT GenIV();
  std::string GetIV(int encoding) const;
  HRESULT SetIV(std::string_view text, int encoding);

  // `aad` is bound to the value without being part of it: Decrypt must be
  // given the same. On failure `text` / `bytes` are cleared.
  HRESULT Encrypt(std::string_view bytes, int encoding, std::string& text,
                  std::string_view aad = {});
  HRESULT Decrypt(std::string_view text, int encoding, std::string& bytes,
                  std::string_view aad = {}) const;

 private:
  // A key or an IV, and whether it holds one.
  template <std::size_t kN>
  struct Material {
    std::array<unsigned char, kN> bytes{};
    bool set = false;
  };

  struct ContextFree {
    void operator()(evp_cipher_ctx_st* context) const;
  };
  using Context = std::unique_ptr<evp_cipher_ctx_st, ContextFree>;

  // The decryption context with the key set; null when it cannot be made.
  evp_cipher_ctx_st* KeyedDecryption() const;

  bool valid_;
  bool iv_unused_ = false;
  Material<kKeySize> key_;
  Material<kIvSize> iv_;
  // Made on the first decryption after the key was set, dropped with it.
  mutable Context decryption_;
};

}  // namespace WytOssSec

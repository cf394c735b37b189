/*
 * Encrypts and decrypts with AES-256-GCM, carrying the ciphertext and its tag as one encoded text.
 * Key and IV are either generated or decoded from text, and each is usable only while marked as
 * set. Encrypt needs a key and a fresh GenIV for each call; the IV is not part of its output, so
 * the caller passes it on through GetIV. Decrypt reuses a context that already holds the key,
 * which is why both key setters discard it.
 */
#include "wytsec/cipher.h"

#include "wytsec/random.h"
#include "wytsec/secencoding.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>

namespace WytOssSec {
namespace {

constexpr HRESULT kInvalidData = HRESULT_FROM_WIN32(ERROR_INVALID_DATA);

struct ContextFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using ContextPtr = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

unsigned char* Bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }
const unsigned char* Bytes(std::string_view s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

template <typename M>
HRESULT Fill(M& target, std::string_view bytes) {
  // The length must fit exactly; a short or long value is refused, never padded or cut.
  if (bytes.size() != target.bytes.size()) return kInvalidData;
  std::copy(bytes.begin(), bytes.end(), target.bytes.begin());
  target.set = true;
  return S_OK;
}

// Fills `target` from `produce(bytes)` and wipes the transient copy.
template <typename M, typename Produce>
HRESULT FillFrom(M& target, Produce produce) {
  std::string bytes;
  HRESULT hr = produce(bytes);
  // Cleared before the outcome is known, so a failed call leaves no value in force, not even the
  // previous one.
  target.set = false;
  if (SUCCEEDED(hr)) hr = Fill(target, bytes);
  // Runs on failure too. Unlike a plain memset, OPENSSL_cleanse is not optimised away.
  OPENSSL_cleanse(bytes.data(), bytes.size());
  return hr;
}

template <typename M>
HRESULT Generate(M& target) {
  return FillFrom(target,
                  [&](std::string& bytes) { return RandomBytes(target.bytes.size(), bytes); });
}

template <typename M>
HRESULT Decode(M& target, std::string_view text, int encoding) {
  return FillFrom(target, [&](std::string& bytes) { return DecodeText(text, encoding, bytes); });
}

template <typename M>
std::string Encode(const M& source, int encoding) {
  std::string text;
  std::string_view bytes(reinterpret_cast<const char*>(source.bytes.data()), source.bytes.size());
  // Empty when no value is set or the encoding fails, so callers cannot tell the two apart.
  return source.set && SUCCEEDED(EncodeBytes(bytes, encoding, text)) ? text : std::string();
}

// Feeds additional data and `in` through an initialised context into `out`.
bool Update(EVP_CIPHER_CTX* ctx,
            int (*update)(EVP_CIPHER_CTX*, unsigned char*, int*, const unsigned char*, int),
            std::string_view aad, std::string_view in, std::string& out) {
  int length = 0;
  // GCM takes additional data before the text. A null output pointer marks it as data to
  // authenticate but not to encrypt.
  if (!aad.empty() &&
      update(ctx, nullptr, &length, Bytes(aad), static_cast<int>(aad.size())) != 1) {
    return false;
  }
  // Decrypt passes the same string as in and out. The size is then unchanged, so nothing is
  // reallocated and the view in stays valid.
  out.resize(in.size());
  if (!in.empty() &&
      update(ctx, Bytes(out), &length, Bytes(in), static_cast<int>(in.size())) != 1) {
    return false;
  }
  return true;
}

}  // namespace

// With another algorithm the object exists but is inert: its operations return E_UNEXPECTED and
// its getters an empty string.
Cipher::Cipher(int algorithm) : valid_(algorithm == kCipherAes256Gcm) {}

Cipher::~Cipher() { OPENSSL_cleanse(key_.bytes.data(), key_.bytes.size()); }

HRESULT Cipher::GenKey() {
  // The kept context holds the old key; without the reset Decrypt would go on using it.
  decryption_.reset();
  return valid_ ? Generate(key_) : E_UNEXPECTED;
}

std::string Cipher::GetKey(int encoding) const { return valid_ ? Encode(key_, encoding) : ""; }

HRESULT Cipher::SetKey(std::string_view text, int encoding) {
  decryption_.reset();
  return valid_ ? Decode(key_, text, encoding) : E_UNEXPECTED;
}

HRESULT Cipher::GenIV() {
  HRESULT hr = valid_ ? Generate(iv_) : E_UNEXPECTED;
  // Only a newly generated IV permits an encryption.
  iv_unused_ = SUCCEEDED(hr);
  return hr;
}

std::string Cipher::GetIV(int encoding) const { return valid_ ? Encode(iv_, encoding) : ""; }

HRESULT Cipher::SetIV(std::string_view text, int encoding) {
  // An IV from outside may have been used before, so it serves Decrypt only. In GCM, repeating an
  // IV under one key exposes relations between the texts and lets tags be forged.
  iv_unused_ = false;
  return valid_ ? Decode(iv_, text, encoding) : E_UNEXPECTED;
}

HRESULT Cipher::Encrypt(std::string_view bytes, int encoding, std::string& text,
                        std::string_view aad) {
  text.clear();
  if (!valid_ || !key_.set || !iv_unused_) return E_UNEXPECTED;
  // Spent before the first step that can fail, so an IV is not tried twice even after an error.
  iv_unused_ = false;
  ContextPtr ctx(EVP_CIPHER_CTX_new());
  std::string sealed;
  unsigned char tail[kTagSize];  // GCM writes nothing at the end; the API wants room anyway
  int length = 0;
  if (!ctx ||
      EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key_.bytes.data(),
                         iv_.bytes.data()) != 1 ||
      !Update(ctx.get(), EVP_EncryptUpdate, aad, bytes, sealed) ||
      EVP_EncryptFinal_ex(ctx.get(), tail, &length) != 1) {
    return E_FAIL;
  }
  // The tag follows the ciphertext, which is as long as the plain text: for 5 bytes it starts at
  // index 5.
  sealed.resize(bytes.size() + kTagSize);
  if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize,
                          Bytes(sealed) + bytes.size()) != 1) {
    return E_FAIL;
  }
  return EncodeBytes(sealed, encoding, text);
}

HRESULT Cipher::Decrypt(std::string_view text, int encoding, std::string& bytes,
                        std::string_view aad) const {
  // Emptied first, so the error returns below leave no old content in the output.
  bytes.clear();
  if (!valid_ || !key_.set || !iv_.set) return E_UNEXPECTED;
  std::string sealed;
  if (HRESULT hr = DecodeText(text, encoding, sealed); FAILED(hr)) return hr;
  // A length of exactly kTagSize is allowed: it is the sealed form of an empty text.
  if (sealed.size() < kTagSize) return kInvalidData;
  const std::size_t plain_size = sealed.size() - kTagSize;
  unsigned char tag[kTagSize];
  std::copy_n(Bytes(sealed) + plain_size, kTagSize, tag);
  sealed.resize(plain_size);
  // This context is shared by all calls on the object and altered by each, so calls must not
  // overlap although the method is const.
  EVP_CIPHER_CTX* ctx = KeyedDecryption();
  unsigned char tail[kTagSize];
  int length = 0;
  // Deciphered in place: GCM allows it, and the plain text needs no buffer
  // of its own.
  if (ctx == nullptr || EVP_DecryptInit_ex(ctx, nullptr, nullptr, nullptr, iv_.bytes.data()) != 1 ||
      !Update(ctx, EVP_DecryptUpdate, aad, sealed, sealed) ||
      EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTagSize, tag) != 1) {
    // Part of the text may already be deciphered, so it is wiped as well.
    OPENSSL_cleanse(sealed.data(), sealed.size());
    return E_FAIL;
  }
  // Final checks the tag; only then may the plain text leave.
  if (EVP_DecryptFinal_ex(ctx, tail, &length) != 1) {
    OPENSSL_cleanse(sealed.data(), sealed.size());
    // A wrong key, IV, additional data or altered text all end here and look the same to the
    // caller.
    return kInvalidData;
  }
  bytes = std::move(sealed);
  return S_OK;
}

// Builds the context on first use and keeps it, so that the key is set up once for many texts. The
// IV is left out here; Decrypt supplies it on each call, with null for cipher and key to keep
// those already in place.
EVP_CIPHER_CTX* Cipher::KeyedDecryption() const {
  if (decryption_) return decryption_.get();
  Context made(EVP_CIPHER_CTX_new());
  if (!made ||
      EVP_DecryptInit_ex(made.get(), EVP_aes_256_gcm(), nullptr, key_.bytes.data(), nullptr) != 1) {
    return nullptr;
  }
  // Stored only once keyed, so a failed attempt is made anew on the next call.
  decryption_ = std::move(made);
  return decryption_.get();
}

void Cipher::ContextFree::operator()(evp_cipher_ctx_st* context) const {
  EVP_CIPHER_CTX_free(context);
}

}  // namespace WytOssSec

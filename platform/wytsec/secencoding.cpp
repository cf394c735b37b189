#include "wytsec/secencoding.h"

#include <openssl/evp.h>

#include <algorithm>

namespace WytOssSec {
namespace {

bool IsKnown(int encoding) {
  return encoding == kSecEncodingBase64Url || encoding == kSecEncodingCipherText;
}

bool IsUrlSafe(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

// The six bits a character of the alphabet stands for.
unsigned SextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned>(c - 'A');
  if (c >= 'a' && c <= 'z') return static_cast<unsigned>(c - 'a' + 26);
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0' + 52);
  return c == '-' ? 62 : 63;
}

// Whether the bits of the last character past the last whole byte are zero
// in a text of the alphabet: else two texts would name one value.
bool HasZeroSpareBits(std::string_view text) {
  constexpr unsigned kSpareMask[] = {0, 0, 0x0F, 0x03};
  return text.empty() || (SextetOf(text.back()) & kSpareMask[text.size() % 4]) == 0;
}

const unsigned char* BlockBytes(std::string_view s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

}  // namespace

HRESULT EncodeBytes(std::string_view bytes, int encoding, std::string& text) {
  if (!IsKnown(encoding)) return E_INVALIDARG;
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), BlockBytes(bytes),
                                static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(written));
  while (!out.empty() && out.back() == '=') out.pop_back();
  std::replace(out.begin(), out.end(), '+', '-');
  std::replace(out.begin(), out.end(), '/', '_');
  text = std::move(out);
  return S_OK;
}

HRESULT DecodeText(std::string_view text, int encoding, std::string& bytes) {
  constexpr HRESULT kInvalid = HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
  if (!IsKnown(encoding)) return E_INVALIDARG;
  if (text.size() % 4 == 1 || !std::all_of(text.begin(), text.end(), IsUrlSafe)) return kInvalid;
  std::string standard(text);
  std::replace(standard.begin(), standard.end(), '-', '+');
  std::replace(standard.begin(), standard.end(), '_', '/');
  std::size_t padding = (4 - standard.size() % 4) % 4;
  standard.append(padding, '=');
  std::string out(standard.size() / 4 * 3, '\0');
  int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), BlockBytes(standard),
                                static_cast<int>(standard.size()));
  if (written < 0) return kInvalid;
  out.resize(static_cast<std::size_t>(written) - padding);
  if (!HasZeroSpareBits(text)) return kInvalid;
  bytes = std::move(out);
  return S_OK;
}

}  // namespace WytOssSec

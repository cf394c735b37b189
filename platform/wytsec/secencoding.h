// Text encodings of binary values (keys, IVs, digests, cipher texts).
// Every encoding keeps to the URL-safe alphabet A-Z a-z 0-9 "-" "_", so its
// texts never hold "$", " ", ":" or ";" and can be joined with those
// characters as separators.
#pragma once

#include "com/hresult.h"

#include <string>
#include <string_view>

namespace WytOssSec {

enum SecEncoding : int {
  // base64url (RFC 4648, section 5) without padding.
  kSecEncodingBase64Url = 1,
  // The form of cipher texts: base64url without padding of the cipher text
  // followed by its authentication tag.
  kSecEncodingCipherText = 2,
};

// E_INVALIDARG for an unknown encoding.
HRESULT EncodeBytes(std::string_view bytes, int encoding, std::string& text);

// Refuses characters outside the alphabet and any text that EncodeBytes would
// not have written (so that one value has exactly one text).
HRESULT DecodeText(std::string_view text, int encoding, std::string& bytes);

}  // namespace WytOssSec

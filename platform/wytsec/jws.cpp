/*
 * Encodes header and payload, signs the joined text and appends the tag, giving up at the first
 * step that fails.
 */
#include "wytsec/jws.h"

#include "wytsec/hmac.h"
#include "wytsec/secencoding.h"

namespace WytOssSec {

HRESULT SignCompactHs256(std::string_view header, std::string_view payload, std::string_view key,
                         std::string& token) {
  std::string encoded_header;
  std::string encoded_payload;
  HRESULT hr = EncodeBytes(header, kSecEncodingBase64Url, encoded_header);
  if (SUCCEEDED(hr)) hr = EncodeBytes(payload, kSecEncodingBase64Url, encoded_payload);
  if (FAILED(hr)) return hr;
  std::string signing_input = encoded_header + "." + encoded_payload;
  std::string signature;
  hr = HmacSha256Text(key, signing_input, kSecEncodingBase64Url, signature);
  if (FAILED(hr)) return hr;
  // Assigned only here, so a failure leaves the caller's `token` as it was.
  token = std::move(signing_input) + "." + signature;
  return S_OK;
}

}  // namespace WytOssSec

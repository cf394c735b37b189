#include "wytsec/jws.h"

#include "wytsec/hmac.h"
#include "wytsec/secencoding.h"

namespace WytOssSec {

HRESULT SignCompactHs256(std::string_view header, std::string_view payload, std::string_view key,
                         std::string& token) {
  std::string encodedHeader;
  std::string encodedPayload;
  HRESULT hr = EncodeBytes(header, kSecEncodingBase64Url, encodedHeader);
  if (SUCCEEDED(hr)) hr = EncodeBytes(payload, kSecEncodingBase64Url, encodedPayload);
  if (FAILED(hr)) return hr;
  std::string signingInput = encodedHeader + "." + encodedPayload;
  std::string signature;
  hr = HmacSha256Text(key, signingInput, kSecEncodingBase64Url, signature);
  if (FAILED(hr)) return hr;
  token = std::move(signingInput) + "." + signature;
  return S_OK;
}

}  // namespace WytOssSec

#include "wytsec/secencoding.h"

#include "wytgui/base64.h"

namespace WytOssSec {
namespace {

bool IsKnown(int encoding) {
  return encoding == kSecEncodingBase64Url || encoding == kSecEncodingCipherText;
}

}  // namespace

HRESULT EncodeBytes(std::string_view bytes, int encoding, std::string& text) {
  if (!IsKnown(encoding)) return E_INVALIDARG;
  text = WytGuiBase::Binary2B64UrlStr(bytes.data(), bytes.size());
  return S_OK;
}

HRESULT DecodeText(std::string_view text, int encoding, std::string& bytes) {
  if (!IsKnown(encoding)) return E_INVALIDARG;
  // The decoder also takes padding, which this encoding never writes: "="
  // can only end a text the decoder takes.
  if (text.ends_with('=') || !WytGuiBase::B64UrlStr2Binary(text, bytes)) {
    return HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
  }
  return S_OK;
}

}  // namespace WytOssSec

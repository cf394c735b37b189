#include "wyttp/escapehtml.h"

#include "com/bstr.h"

namespace WytTP {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The replacement for one byte of valid UTF-8; empty when it stays as it is.
// Bytes of multi-byte sequences are all >= 0x80, so a byte-wise pass is exact.
std::string_view EscapeOf(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\'':
      return "&#39;";
    case '\r':
      return "&#13;";
    case '\t':
    case '\n':
      return {};
  }
  return static_cast<unsigned char>(c) < 0x20 ? kReplacement : std::string_view{};
}

}  // namespace

std::string EscapeHtml(std::string_view text) {
  // The round trip through UTF-16 turns malformed sequences into U+FFFD.
  const std::string valid = Utf16ToUtf8(Utf8ToUtf16(text));
  std::string out;
  out.reserve(valid.size() + valid.size() / 8);
  for (const char c : valid) {
    const std::string_view escaped = EscapeOf(c);
    if (escaped.empty()) {
      out += c;
    } else {
      out += escaped;
    }
  }
  return out;
}

}  // namespace WytTP

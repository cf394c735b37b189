/*
 * Appends a text to an output buffer in the form that its escape mode asks for. A kernel value is
 * first turned into bytes; WriteEscaped then copies them, encodes them as a block, or has them
 * escaped one at a time. The byte functions share one contract: true means the escape has been
 * written, false means nothing was written and EscapeBytes copies the byte itself.
 */
#include "language/texts/placeholderescape.h"

#include "wytgui/base64.h"

#include <string>
#include <string_view>

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// With the prefix "%" the byte 0xE4 gives the digits at 14 and 4, so "%E4". The byte must be
// unsigned: a negative char shifted right would index before the table.
void AppendHexByte(std::string& out, std::string_view prefix, unsigned char byte) {
  out += prefix;
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 0x0F];
}

// Each writes the escape of one byte, or answers false for a byte that is
// copied as it is.

bool EscapeXmlByte(char c, std::string& out) {
  switch (c) {
    case '"':
      out += "&quot;";
      return true;
    case '&':
      out += "&amp;";
      return true;
    case '<':
      out += "&lt;";
      return true;
    case '>':
      out += "&gt;";
      return true;
    case '\'':
      out += "&#39;";
      return true;
    default:
      return false;
  }
}

// Quotes, the ampersand and the tab differ when the literal sits in XML.
bool EscapeScriptByte(char c, bool in_xml, std::string& out) {
  const auto byte = static_cast<unsigned char>(c);
  switch (c) {
    case '\n':
      out += "\\n";
      return true;
    case '\r':
      out += "\\r";
      return true;
    case '\\':
      out += "\\\\";
      return true;
    case '<':
    case '>':
      AppendHexByte(out, "\\x", byte);
      return true;
    case '"':
    case '\'':
      if (in_xml) {
        AppendHexByte(out, "\\x", byte);
      } else {
        out += '\\';
        out += c;
      }
      return true;
    case '&':
      if (in_xml) AppendHexByte(out, "\\x", byte);
      // Outside XML nothing was written, so the answer is false and the caller copies the byte.
      return in_xml;
    case '\t':
      // A real tab follows the backslash, and a script string reads that pair as a tab.
      if (in_xml) out += "\\\t";
      return in_xml;
    default:
      return false;
  }
}

// Works on bytes, not characters: a two-byte UTF-8 letter becomes two escapes, and a blank becomes
// %20, not a plus sign.
bool EscapeUrlByte(char c, std::string& out) {
  const bool safe =
      (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.';
  if (!safe) AppendHexByte(out, "%", static_cast<unsigned char>(c));
  return !safe;
}

bool EscapeByte(EscapeMode mode, char c, std::string& out) {
  switch (mode) {
    case EscapeMode::kXml:
      return EscapeXmlByte(c, out);
    case EscapeMode::kJavaScript:
      return EscapeScriptByte(c, false, out);
    case EscapeMode::kJsStringXml:
      return EscapeScriptByte(c, true, out);
    case EscapeMode::kUrl:
      return EscapeUrlByte(c, out);
    default:
      return false;
  }
}

std::string EscapeBytes(EscapeMode mode, std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (!EscapeByte(mode, c, out)) out += c;
  }
  return out;
}

}  // namespace

void WriteEscaped(EscapeMode mode, WytGuiBase::AnsiStr& out, const char* chars,
                  std::uint32_t length) {
  if (length == 0) return;
  const std::string_view bytes(chars, length);
  // Without a zero byte find answers npos, and substr then keeps the whole text.
  const std::string_view text = bytes.substr(0, bytes.find('\0'));
  switch (mode) {
    case EscapeMode::kNone:
      out.Append(text);
      return;
    case EscapeMode::kXml:
    case EscapeMode::kJavaScript:
    case EscapeMode::kUrl:
    case EscapeMode::kJsStringXml:
      out.Append(EscapeBytes(mode, text));
      return;
    case EscapeMode::kBase16:
      // Takes chars and length, not the text cut at a zero byte.
      out.Append(WytGuiBase::Binary2B16Str(chars, length, 0, "\r\n"));
      return;
    case EscapeMode::kBase64:
      out.Append(WytGuiBase::Binary2B64Str(chars, length, 0, "\r\n"));
      return;
  }
}

void WriteEscapedValue(EscapeMode mode, WytGuiBase::AnsiStr& out, const JuxLib::CJuxValue& value) {
  const WytGuiBase::AnsiStr text = JuxLib::CJuxString::ToAnsiStr(value);
  WriteEscaped(mode, out, text.GetChars(), text.GetLength());
}

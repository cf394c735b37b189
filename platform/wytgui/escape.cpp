/*
 * Writes text into URLs, HTML, script literals and JSON, and reads the URL, script and JSON forms
 * back. The script writers share AppendScriptLiteralBody, and both literal readers share
 * ReadUnicodeEscape. The two sides differ in strictness: the JSON functions reject bad input and
 * store their result only on success, while the URL and script readers keep what they cannot
 * decode.
 */
#include "wytgui/escape.h"

#include "com/bstr.h"
#include "wytgui/ansichar.h"

#include <cctype>
#include <cstdint>
#include <optional>

namespace WytGuiBase {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Answers -1 for anything but a hex digit, which ReadHex takes as the end of a valid escape.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value of `count` hex digits at `pos`, or nothing.
std::optional<std::uint32_t> ReadHex(std::string_view text, std::size_t pos, int count) {
  // An escape cut short by the end of the text reads as nothing, so no digit is read past the end.
  if (pos + count > text.size()) return std::nullopt;
  std::uint32_t value = 0;
  for (int k = 0; k < count; ++k) {
    int digit = HexValue(text[pos + k]);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return value;
}

void AppendHexByte(std::string& out, unsigned char byte) {
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 0xF];
}

void AppendUnicodeEscape(std::string& out, std::uint32_t unit) {
  out += "\\u";
  AppendHexByte(out, static_cast<unsigned char>(unit >> 8));
  AppendHexByte(out, static_cast<unsigned char>(unit & 0xFF));
}

// U+2028 LINE SEPARATOR or U+2029 PARAGRAPH SEPARATOR at `pos`: both end a
// line in older script engines.
std::optional<std::uint32_t> ScriptLineSeparatorAt(std::string_view text, std::size_t pos) {
  // In UTF-8 the two separators are E2 80 A8 and E2 80 A9; the length test guards the read of the
  // third byte.
  if (text.substr(pos, 2) != "\xE2\x80" || pos + 2 >= text.size()) return std::nullopt;
  const auto third = static_cast<unsigned char>(text[pos + 2]);
  if (third == 0xA8) return 0x2028u;
  if (third == 0xA9) return 0x2029u;
  return std::nullopt;
}

// A "/" right after "<": escaped so that "</script" can't end a script element.
bool IsEndTagSlash(std::string_view text, std::size_t pos) {
  return text[pos] == '/' && pos > 0 && text[pos - 1] == '<';
}

// Appends what must stand for `text` inside a script string literal enclosed
// in `quote`; `second` (0 for none) gets a backslash too.
void AppendScriptLiteralBody(std::string& out, std::string_view text, char quote, char second) {
  // The order of the tests matters: "<" is handled before the quote and second tests, so it takes
  // the hex form even when it is the second character.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (c == '<') {
      // Neither "</script" nor "<!--<script" may stand in a script element.
      out += "\\u003C";
    } else if (c == quote || c == '\\' || (second != 0 && c == second)) {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (byte < 0x20 && c != '\t') {
      AppendUnicodeEscape(out, byte);
    } else if (auto separator = ScriptLineSeparatorAt(text, i)) {
      AppendUnicodeEscape(out, *separator);
      // The separator has three bytes; the loop's own step takes the third.
      i += 2;
    } else {
      out += c;
    }
  }
}

std::string ScriptLiteral(std::string_view text, char quote, char second) {
  std::string out;
  out.reserve(text.size() + 2);
  out += quote;
  AppendScriptLiteralBody(out, text, quote, second);
  out += quote;
  return out;
}

bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// A "\uXXXX" escape whose "u" is at `pos`, taken together with a following
// "\uXXXX" when the two form a surrogate pair.
struct UnicodeEscape {
  std::u16string units;
  std::size_t next;  // position after the escape
};

std::optional<UnicodeEscape> ReadUnicodeEscape(std::string_view literal, std::size_t pos) {
  auto unit = ReadHex(literal, pos + 1, 4);
  if (!unit) return std::nullopt;
  UnicodeEscape escape{std::u16string(1, static_cast<char16_t>(*unit)), pos + 5};
  if (*unit >= 0xD800 && *unit <= 0xDBFF && literal.substr(escape.next, 2) == "\\u") {
    auto low = ReadHex(literal, escape.next + 2, 4);
    if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
      escape.units += static_cast<char16_t>(*low);
      escape.next += 6;
    }
  }
  return escape;
}

// Decodes the script escape whose letter is at `pos` (just after the
// backslash) into `out`; answers the position after the escape. A lone
// surrogate becomes U+FFFD.
std::size_t AppendScriptEscape(std::string_view literal, std::size_t pos, std::string& out) {
  static constexpr std::string_view kLetters = "nrtbfv0";
  // Matches kLetters index by index. The explicit length keeps the final NUL, at which a plain
  // literal would end.
  static constexpr std::string_view kDecoded{"\n\r\t\b\f\v\0", 7};
  const char c = literal[pos];
  if (auto k = kLetters.find(c); k != std::string_view::npos) {
    out += kDecoded[k];
    return pos + 1;
  }
  if (auto value = c == 'x' ? ReadHex(literal, pos + 1, 2) : std::nullopt) {
    // The value is a code point, not a raw byte: "\xE9" adds the two UTF-8 bytes of U+00E9.
    out += Utf16ToUtf8(std::u16string(1, static_cast<char16_t>(*value)));
    return pos + 3;
  }
  if (auto escape = c == 'u' ? ReadUnicodeEscape(literal, pos) : std::nullopt) {
    out += Utf16ToUtf8(escape->units);
    return escape->next;
  }
  // Unknown letters and malformed x or u escapes end here: the backslash goes and the letter
  // stays, so "\xZ" becomes "xZ".
  out += c;
  return pos + 1;
}

}  // namespace

std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos) {
  return AnsiChar::GetWellFormedSize(text, pos);
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = Utf8SequenceLength(text, i);
    // Returning on 0 also keeps the loop from standing still.
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string EscapeURL(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // isalnum is undefined for negative values, which a plain char may hold for bytes from 0x80
    // up.
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      AppendHexByte(out, byte);
    }
  }
  return out;
}

std::string UnEscapeURL(std::string_view text, bool form) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    std::optional<std::uint32_t> byte;
    // Each escape gives one byte, so "%C3%A9" becomes the two bytes of one character. A decoded
    // "%2B" stays a plus in form mode too, since only a literal "+" reaches the other branch.
    if (c == '%' && (byte = ReadHex(text, i + 1, 2))) {
      out += static_cast<char>(*byte);
      i += 2;
    } else {
      out += form && c == '+' ? ' ' : c;
    }
  }
  return out;
}

std::string EscapeHTML(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
        break;
    }
  }
  return out;
}

std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendScriptLiteralBody(out, text, '\'', 0);
  return out;
}

std::string ExtendedQuote(std::string_view text) { return ScriptLiteral(text, '"', 0); }

std::string ExtendedQuote(std::string_view text, char quote, char second) {
  if (quote != '\'') quote = '"';
  // A letter must not get a backslash: with 'n' as second, the output "\n" would read back as a
  // line feed.
  if (!std::ispunct(static_cast<unsigned char>(second))) second = 0;
  return ScriptLiteral(text, quote, second);
}

// The decoded text is answered only when the closing quote is the very last character. Other exits
// give back the literal as it came, dropping what was decoded so far. So "a""b" in double quotes
// yields a"b, while a literal with text after its closing quote stays whole.
std::string ExtendedUnQuote(std::string_view literal) {
  const char quote = literal.empty() ? 0 : literal.front();
  if (literal.size() < 2 || (quote != '"' && quote != '\'')) return std::string(literal);
  std::string out;
  for (std::size_t i = 1; i < literal.size();) {
    const char c = literal[i];
    if (c == quote) {
      if (i + 1 == literal.size()) return out;
      if (literal[i + 1] != quote) break;  // text after the closing quote
      out += quote;
      i += 2;
    } else if (c == '\\' && i + 1 < literal.size()) {
      // An escaped quote is consumed here and cannot close the literal, so one ending in a
      // backslash and a quote runs out of the loop unclosed.
      i = AppendScriptEscape(literal, i + 1, out);
    } else {
      out += c;
      ++i;
    }
  }
  return std::string(literal);
}

std::string SimpleQuote(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  out += text;
  out += '"';
  return out;
}

std::string SimpleUnQuote(std::string_view text) {
  // The size test keeps a lone quote, which is both first and last character, from being stripped
  // twice.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = text.substr(1, text.size() - 2);
  }
  return std::string(text);
}

bool QuoteEscapeJSON(std::string_view text, std::string& literal) {
  // Checking first lets the loop below copy bytes from 0x80 up one at a time without looking at
  // sequences.
  if (!IsValidUtf8(text)) return false;
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        // continue goes on with the for loop, so characters written here skip the tests after the
        // switch.
        continue;
      case '\\':
        out += "\\\\";
        continue;
      case '\b':
        out += "\\b";
        continue;
      case '\f':
        out += "\\f";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\r':
        out += "\\r";
        continue;
      case '\t':
        out += "\\t";
        continue;
      default:
        break;
    }
    if (byte < 0x20) {
      AppendUnicodeEscape(out, byte);
    } else if (IsEndTagSlash(text, i)) {
      // JSON reads "\/" as a plain slash, so the text is unchanged for a reader.
      out += "\\/";
    } else if (auto separator = ScriptLineSeparatorAt(text, i)) {
      AppendUnicodeEscape(out, *separator);
      i += 2;
    } else {
      out += c;
    }
  }
  out += '"';
  // Assigned last, so text may even be a view of the literal's own old content.
  literal = std::move(out);
  return true;
}

bool UnQuoteEscapeJSON(std::string_view literal, std::string& text) {
  // The enclosing quotes are found by position only; whether the last one was really escaped shows
  // in the body, which then ends in a lone backslash and is refused below.
  if (literal.size() < 2 || literal.front() != '"' || literal.back() != '"') return false;
  const std::string_view body = literal.substr(1, literal.size() - 2);
  std::string out;
  out.reserve(body.size());
  for (std::size_t i = 0; i < body.size();) {
    const char c = body[i];
    // A bare quote inside the body means the literal ended earlier. Raw tabs and line breaks are
    // refused as well.
    if (c == '"' || static_cast<unsigned char>(c) < 0x20) return false;
    if (c != '\\') {
      // Unescaped text is copied a whole UTF-8 sequence at a time, which validates it on the way.
      std::size_t length = AnsiChar::GetWellFormedSize(body, i);
      if (length == 0) return false;
      out.append(body.substr(i, length));
      i += length;
      continue;
    }
    if (i + 1 == body.size()) return false;
    const char e = body[i + 1];
    static constexpr std::string_view kSimple = "\"\\/bfnrt";
    // Matches kSimple index by index: "b" at 3 gives the backspace at 3.
    static constexpr std::string_view kDecoded = "\"\\/\b\f\n\r\t";
    if (auto k = kSimple.find(e); k != std::string_view::npos) {
      out += kDecoded[k];
      i += 2;
    } else if (auto escape = e == 'u' ? ReadUnicodeEscape(body, i + 1) : std::nullopt) {
      // A proper pair has two units, so a single surrogate is a lone one and has no UTF-8 form.
      // The script reader turns it into U+FFFD instead.
      if (escape->units.size() == 1 && IsSurrogate(escape->units[0])) return false;
      out += Utf16ToUtf8(escape->units);
      i = escape->next;
    } else {
      return false;
    }
  }
  text = std::move(out);
  return true;
}

}  // namespace WytGuiBase

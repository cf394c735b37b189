/*
 * Turns bytes into hex or Base64 text and Base64 text back into bytes. Both Base64 forms share one
 * encoder and one strict decoder and differ only in the alphabet, or the table made from it, that
 * is passed in. Line breaks are added to the finished text in a separate step, and the decoder
 * does not accept them.
 */
#include "wytgui/base64.h"

#include <array>
#include <cstdint>

namespace WytGuiBase {

namespace {

constexpr std::string_view kStandardAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kUrlAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Puts the separator between lines, not after the last: a text of exactly `line_length` characters
// comes back unchanged.
std::string BreakLines(std::string text, std::size_t line_length, std::string_view separator) {
  if (line_length == 0 || text.size() <= line_length) return text;
  std::string out;
  out.reserve(text.size() + (text.size() / line_length) * separator.size());
  for (std::size_t pos = 0; pos < text.size(); pos += line_length) {
    if (pos > 0) out += separator;
    out.append(text, pos, line_length);
  }
  return out;
}

// Packs up to three bytes into the top of a 24-bit group and cuts it into 6-bit digits. A group of
// n bytes gives n + 1 digits: "f" (0x66) becomes 0x660000, digits 25 and 32, "Zg", then "==" when
// padding. Absent bytes count as zero, which gives the zero spare bits that Decode insists on.
std::string Encode(const void* data, std::size_t length, std::string_view alphabet, bool pad) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::string out;
  out.reserve((length + 2) / 3 * 4);
  for (std::size_t i = 0; i < length; i += 3) {
    const std::size_t n = length - i < 3 ? length - i : 3;
    std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
    if (n > 1) group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
    if (n > 2) group |= bytes[i + 2];
    for (std::size_t k = 0; k < 4; ++k) {
      if (k <= n) {
        out += alphabet[(group >> (18 - 6 * k)) & 0x3F];
      } else if (pad) {
        out += '=';
      }
    }
  }
  return out;
}

// The value of each byte in `alphabet`, -1 for bytes outside it; built
// while compiling, since keys and cookies are decoded on every request.
using DecodeTable = std::array<std::int8_t, 256>;

// Indexes go through unsigned char, because a plain char may be negative.
constexpr DecodeTable MakeDecodeTable(std::string_view alphabet) {
  DecodeTable values{};
  for (std::int8_t& value : values) value = -1;
  for (std::size_t k = 0; k < alphabet.size(); ++k) {
    values[static_cast<unsigned char>(alphabet[k])] = static_cast<std::int8_t>(k);
  }
  return values;
}

constexpr DecodeTable kStandardValues = MakeDecodeTable(kStandardAlphabet);
constexpr DecodeTable kUrlValues = MakeDecodeTable(kUrlAlphabet);

bool Decode(std::string_view text, const DecodeTable& values, std::string& bytes) {
  // Padding is taken off only when it fills the text to a multiple of four. Any other "=" stays
  // and is refused below, as its table value is -1.
  if (text.size() % 4 == 0 && !text.empty()) {
    std::size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
    text.remove_suffix(padding);
  }
  // One digit left over carries 6 bits, too few for a byte.
  if (text.size() % 4 == 1) return false;

  std::string out(text.size() * 3 / 4, '\0');
  std::size_t written = 0;
  std::uint32_t group = 0;
  int bits = 0;
  for (char c : text) {
    const int value = values[static_cast<unsigned char>(c)];
    if (value < 0) return false;
    // Older bits may run off the top of `group`, since only the lowest `bits` of it, at most 12,
    // are still needed.
    group = (group << 6) | static_cast<std::uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out[written++] = static_cast<char>((group >> bits) & 0xFF);
    }
  }
  // The bits left over after the last whole byte must be zero.
  if ((group & ((1u << bits) - 1)) != 0) return false;
  out.resize(written);
  // Assigned only after all checks, so a refused text leaves `bytes` as it was.
  bytes = std::move(out);
  return true;
}

}  // namespace

std::string Binary2B16Str(const void* data, std::size_t length, std::size_t line_length,
                          std::string_view separator) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::string out;
  out.reserve(length * 2);
  for (std::size_t i = 0; i < length; ++i) {
    out += kHexDigits[bytes[i] >> 4];
    out += kHexDigits[bytes[i] & 0xF];
  }
  // Lines are counted in digits, so an odd `line_length` splits a byte's two digits.
  return BreakLines(std::move(out), line_length, separator);
}

std::string Binary2B64Str(const void* data, std::size_t length, std::size_t line_length,
                          std::string_view separator) {
  return BreakLines(Encode(data, length, kStandardAlphabet, true), line_length, separator);
}

std::string Binary2B64UrlStr(const void* data, std::size_t length) {
  return Encode(data, length, kUrlAlphabet, false);
}

bool B64Str2Binary(std::string_view text, std::string& bytes) {
  return Decode(text, kStandardValues, bytes);
}

bool B64UrlStr2Binary(std::string_view text, std::string& bytes) {
  return Decode(text, kUrlValues, bytes);
}

}  // namespace WytGuiBase

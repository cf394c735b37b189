// Base16 and Base64 (RFC 4648) texts of byte strings.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace WytGuiBase {

// Upper-case hex, two digits per byte. A `lineLength` above 0 breaks the text
// after that many characters with `separator`; 0 writes one line.
std::string Binary2B16Str(const void* data, std::size_t length, std::size_t line_length = 0,
                          std::string_view separator = "\r\n");

// Base64 with the standard alphabet and "=" padding; lines as Binary2B16Str.
std::string Binary2B64Str(const void* data, std::size_t length, std::size_t line_length = 0,
                          std::string_view separator = "\r\n");

// Base64 with the URL-safe alphabet ("-" and "_"), without padding, one line.
std::string Binary2B64UrlStr(const void* data, std::size_t length);

// Decode Base64 of the standard or the URL-safe alphabet. The padding may be
// left out; anything else that is not canonical Base64 (other characters,
// blanks or line breaks, misplaced padding, non-zero spare bits) is refused:
// false, and `bytes` untouched.
bool B64Str2Binary(std::string_view text, std::string& bytes);
bool B64UrlStr2Binary(std::string_view text, std::string& bytes);

}  // namespace WytGuiBase

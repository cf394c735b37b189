// Classification of the bytes of UTF-8 text, as the lexers of the system use
// it: every byte of a multi-byte character counts as a letter, so that words
// in any script stay together.
#pragma once

#include <cstddef>
#include <string_view>

namespace WytGuiBase::AnsiChar {

inline bool IsNumeric(char c) { return c >= '0' && c <= '9'; }
inline bool IsAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
}
inline bool IsAlphaNumeric(char c) { return IsAlpha(c) || IsNumeric(c); }

// ASCII letter case; other bytes are returned unchanged.
inline char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
inline char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// <0, 0 or >0 as unsigned bytes; with `ignoreCase` after ToLower.
inline int Compare(char a, char b, bool ignore_case = false) {
  if (ignore_case) {
    a = ToLower(a);
    b = ToLower(b);
  }
  return static_cast<int>(static_cast<unsigned char>(a)) - static_cast<unsigned char>(b);
}

// Whether `c` continues a multi-byte character.
inline bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Bytes of the character that starts at `offset` of `text`: its lead byte's
// length, cut at the end of the text and at the first byte that doesn't
// continue it. At least 1.
std::size_t GetCharSize(std::string_view text, std::size_t offset);

// Bytes of the well-formed UTF-8 character at `offset` (RFC 3629: no
// overlong forms, no surrogates, nothing above U+10FFFF); 0 for a byte that
// begins none, a stray continuation byte or a sequence cut short among them.
std::size_t GetWellFormedSize(std::string_view text, std::size_t offset);

}  // namespace WytGuiBase::AnsiChar

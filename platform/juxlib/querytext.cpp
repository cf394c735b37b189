#include "juxlib/querytext.h"

#include <algorithm>

namespace JuxLib {

namespace {

char Fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsRunWildcard(char c) { return c == '%' || c == '*'; }
bool IsOneWildcard(char c) { return c == '_' || c == '?'; }
bool IsWildcard(char c) { return IsRunWildcard(c) || IsOneWildcard(c); }

// Bytes of the UTF-8 character that starts at `pos` (1 for a stray byte).
std::size_t CharLength(std::string_view text, std::size_t pos) {
  std::size_t length = 1;
  while (pos + length < text.size() &&
         (static_cast<unsigned char>(text[pos + length]) & 0xC0) == 0x80) {
    ++length;
  }
  return length;
}

std::size_t FindIgnoringCase(std::string_view text, std::string_view word) {
  auto it = std::search(text.begin(), text.end(), word.begin(), word.end(),
                        [](char a, char b) { return Fold(a) == Fold(b); });
  return it == text.end() ? std::string_view::npos : static_cast<std::size_t>(it - text.begin());
}

// Classic wildcard matching: on a mismatch, go back to the last run wildcard
// and let it take one more character.
bool MatchWildcards(std::string_view text, std::string_view pattern) {
  std::size_t t = 0, p = 0;
  std::size_t star_pattern = std::string_view::npos, star_text = 0;
  while (t < text.size()) {
    if (p < pattern.size() && IsRunWildcard(pattern[p])) {
      star_pattern = ++p;
      star_text = t;
    } else if (p < pattern.size() && IsOneWildcard(pattern[p])) {
      ++p;
      t += CharLength(text, t);
    } else if (p < pattern.size() && Fold(pattern[p]) == Fold(text[t])) {
      ++p;
      ++t;
    } else if (star_pattern != std::string_view::npos) {
      p = star_pattern;
      star_text += CharLength(text, star_text);
      t = star_text;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && IsRunWildcard(pattern[p])) ++p;
  return p == pattern.size();
}

char SoundexDigit(char letter) {
  switch (letter) {
    case 'B':
    case 'F':
    case 'P':
    case 'V':
      return '1';
    case 'C':
    case 'G':
    case 'J':
    case 'K':
    case 'Q':
    case 'S':
    case 'X':
    case 'Z':
      return '2';
    case 'D':
    case 'T':
      return '3';
    case 'L':
      return '4';
    case 'M':
    case 'N':
      return '5';
    case 'R':
      return '6';
    case 'H':
    case 'W':
      return '-';  // no digit, and no separator either
    default:
      return '0';  // vowels separate equal digits
  }
}

}  // namespace

bool MatchesLikePattern(std::string_view text, std::string_view pattern) {
  if (pattern.size() >= 2 && IsRunWildcard(pattern[0]) && IsRunWildcard(pattern[1])) {
    return ContainsWords(text, pattern.substr(2));
  }
  return MatchWildcards(text, pattern);
}

bool ContainsWords(std::string_view text, std::string_view words) {
  bool any = false;
  std::string word;
  auto flush = [&]() {
    if (word.empty()) return true;
    any = true;
    bool found = FindIgnoringCase(text, word) != std::string_view::npos;
    word.clear();
    return found;
  };
  for (char c : words) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      if (!flush()) return false;
    } else if (!IsWildcard(c)) {
      word += c;
    }
  }
  return flush() && any;
}

std::string Soundex(std::string_view text) {
  std::string code;
  char previous = 0;
  for (char c : text) {
    const char letter = Fold(c);
    if (letter < 'A' || letter > 'Z') continue;
    const char digit = SoundexDigit(letter);
    if (code.empty()) {
      code += letter;
    } else if (digit != '0' && digit != '-' && digit != previous) {
      code += digit;
      if (code.size() == 4) break;
    }
    if (digit != '-') previous = digit;
  }
  if (!code.empty()) code.resize(4, '0');
  return code;
}

bool SoundsAlike(std::string_view a, std::string_view b) {
  const std::string code = Soundex(a);
  return !code.empty() && code == Soundex(b);
}

}  // namespace JuxLib

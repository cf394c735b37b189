/*
 * Checks and splits HTTP text by fixed ASCII rules, independent of the locale and without shared
 * state. ParseHeaderLines builds on the other functions: it cuts the text into lines, trims each
 * value, and accepts a line only when its name and value pass the same checks that callers can use
 * on their own.
 */
#include "host/httptext.h"

#include <algorithm>

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool IsTokenChar(char c) {
  if (c >= 'a' && c <= 'z') return true;
  if (c >= 'A' && c <= 'Z') return true;
  return IsAsciiDigit(c) || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<int> ParseStatusLine(std::string_view line) {
  // The size test must come first, or begin() + 3 would run past the end of a line such as "20".
  if (line.size() < 3 || !std::all_of(line.begin(), line.begin() + 3, IsAsciiDigit))
    return std::nullopt;
  if (line.size() > 3 && line[3] != ' ') return std::nullopt;
  const int code = (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
  if (code < 100 || code > 599) return std::nullopt;
  return code;
}

bool IsToken(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsTokenChar);
}

bool IsHeaderValue(std::string_view value) {
  // The explicit length keeps the NUL in the set; a plain literal would end before it.
  return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

std::optional<std::vector<HttpHeader>> ParseHeaderLines(std::string_view text) {
  std::vector<HttpHeader> headers;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty()) continue;
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    // The name is not trimmed, so "X-A : 1" fails on its space. Only the first colon splits, so a
    // value may contain more.
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = TrimBlanks(line.substr(colon + 1));
    if (!IsHeaderName(name) || !IsHeaderValue(value)) return std::nullopt;
    headers.push_back({std::string(name), std::string(value)});
  }
  return headers;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// The rules for the bits of HTTP text that callers hand the host: status
// lines, header names and values, and header blocks.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct HttpHeader {
  std::string name;
  std::string value;

  friend bool operator==(const HttpHeader&, const HttpHeader&) = default;
};

// The code of "302 Found" or "404": three digits, 100 to 599, then the end or
// a space.
std::optional<int> ParseStatusLine(std::string_view line);

// A non-empty HTTP token: a method, a header name, a transfer coding.
bool IsToken(std::string_view text);
// A header name must be a token.
inline bool IsHeaderName(std::string_view name) { return IsToken(name); }
// A header value must not break the header block: no CR, LF or NUL.
bool IsHeaderValue(std::string_view value);

// "Name: value" lines separated by CRLF or LF; blank lines are skipped and
// blanks around values dropped. Nothing when any line breaks the rules.
std::optional<std::vector<HttpHeader>> ParseHeaderLines(std::string_view text);

// `text` without the blanks (space, tab) around it.
std::string_view TrimBlanks(std::string_view text);

// ASCII case-insensitive equality, as header names compare.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

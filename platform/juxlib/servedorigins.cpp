/*
 * Reduces URLs to a normal text of scheme, host and non-default port, so that two origins can be
 * compared as plain strings. NormalOrigin does the parsing and gives nullopt for text it cannot
 * read. IsServedOrigin normalises the source and the server's own address, compares them, and then
 * tries each further name under the scheme and port of that address. If either URL does not parse,
 * the answer is false.
 */
#include "juxlib/servedorigins.h"

#include <algorithm>
#include <cctype>

namespace JuxLib {
namespace {

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  // The parameter is unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

bool IsSchemeChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

bool IsHostChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

// Empty text is refused, so a host followed by a bare colon has no origin.
bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [](unsigned char c) { return std::isdigit(c) != 0; });
}

struct Authority {
  std::string host;  // an IPv6 address keeps its brackets
  std::string port;  // empty when absent
};

std::optional<Authority> SplitAuthority(std::string_view authority) {
  Authority parts;
  std::string_view rest = authority;
  // Brackets come first because an IPv6 address has colons of its own: "[::1]:8080" splits into
  // host "[::1]" and rest ":8080", where a search for the first colon would cut the address apart.
  if (rest.starts_with('[')) {
    const std::size_t close = rest.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view inside = rest.substr(1, close - 1);
    if (inside.empty() || !std::all_of(inside.begin(), inside.end(), [](unsigned char c) {
          return std::isxdigit(c) || c == ':' || c == '.';
        })) {
      return std::nullopt;
    }
    parts.host = rest.substr(0, close + 1);
    rest.remove_prefix(close + 1);
  } else {
    const std::size_t colon = rest.find(':');
    std::string_view host = rest.substr(0, colon);
    // A closing dot only marks the name as fully qualified, so "example.com." and "example.com"
    // become the same host.
    if (host.ends_with('.')) host.remove_suffix(1);
    // '@' is no host character, so an authority with a user name, such as "user@host", is refused.
    if (host.empty() || !std::all_of(host.begin(), host.end(), IsHostChar)) return std::nullopt;
    parts.host = host;
    // The rest keeps its colon, as in the bracket branch, so the port check below serves both.
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon);
  }
  if (rest.empty()) return parts;
  if (!rest.starts_with(':') || !IsDigits(rest.substr(1))) return std::nullopt;
  parts.port = rest.substr(1);
  return parts;
}

// An unknown scheme gives the empty text, and OriginText then keeps whatever port was written.
std::string DefaultPort(std::string_view scheme) {
  if (scheme == "http") return "80";
  if (scheme == "https") return "443";
  return "";
}

std::string OriginText(std::string_view scheme, std::string_view host, std::string_view port) {
  std::string origin = std::string(scheme) + "://" + std::string(host);
  if (!port.empty() && port != DefaultPort(scheme)) origin += ":" + std::string(port);
  return origin;
}

// A name as a URL writes its host: an IPv6 address in brackets.
std::string UrlHost(std::string_view name) {
  std::string host = Lowered(name);
  if (host.ends_with('.')) host.pop_back();
  if (host.find(':') != std::string::npos && !host.starts_with('[')) host = "[" + host + "]";
  return host;
}

}  // namespace

std::optional<std::string> NormalOrigin(std::string_view url) {
  const std::size_t separator = url.find("://");
  // Refusing a separator at position 0 also guarantees that scheme[0] exists below.
  if (separator == std::string_view::npos || separator == 0) return std::nullopt;
  const std::string scheme = Lowered(url.substr(0, separator));
  if (!std::isalpha(static_cast<unsigned char>(scheme[0])) ||
      !std::all_of(scheme.begin(), scheme.end(), IsSchemeChar)) {
    return std::nullopt;
  }
  const std::string_view rest = url.substr(separator + 3);
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  std::optional<Authority> parts = SplitAuthority(Lowered(authority));
  if (!parts) return std::nullopt;
  // Leading zeros name the same port.
  const std::size_t digit = parts->port.find_first_not_of('0');
  if (!parts->port.empty())
    parts->port = digit == std::string::npos ? "0" : parts->port.substr(digit);
  return OriginText(scheme, parts->host, parts->port);
}

bool IsServedOrigin(std::string_view source, std::string_view address,
                    const std::vector<std::string>& names) {
  const std::optional<std::string> origin = NormalOrigin(source);
  const std::optional<std::string> own = NormalOrigin(address);
  if (!origin || !own) return false;
  if (*origin == *own) return true;
  const std::size_t separator = own->find("://");
  const std::string scheme = own->substr(0, separator);
  // The own origin is already normal, so its port is empty when it is the scheme's default, and
  // the names are then compared without a port as well.
  const std::optional<Authority> authority = SplitAuthority(own->substr(separator + 3));
  const std::string port = authority ? authority->port : std::string();
  return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
    return *origin == OriginText(scheme, UrlHost(name), port);
  });
}

}  // namespace JuxLib

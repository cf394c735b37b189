#include "gate/origin.h"

#include "h/juxrefs.h"
#include "wytgui/ansichar.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

using WytGuiBase::AnsiChar::ToLower;

constexpr std::uint32_t kMaxPort = 65535;

bool IsOriginLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool IsSchemeChar(char c) {
  return IsOriginLetter(c) || IsDigit(c) || c == '+' || c == '-' || c == '.';
}
bool IsHostChar(char c) {
  return IsOriginLetter(c) || IsDigit(c) || c == '-' || c == '.' || c == '_';
}
bool IsIpv6Char(char c) { return IsHexDigit(c) || c == ':' || c == '.'; }

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), ToLower);
  return lowered;
}

bool IsHost(std::string_view text) {
  if (text.size() > 2 && text.front() == '[' && text.back() == ']') {
    return std::all_of(text.begin() + 1, text.end() - 1, IsIpv6Char);
  }
  return !text.empty() && std::all_of(text.begin(), text.end(), IsHostChar);
}

// 1 to 65535 in at most five digits; 0 for anything else.
std::uint32_t ParsePort(std::string_view text) {
  if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), IsDigit)) return 0;
  std::uint32_t port = 0;
  for (const char c : text) port = port * 10 + static_cast<std::uint32_t>(c - '0');
  return port <= kMaxPort ? port : 0;
}

std::uint16_t DefaultPort(std::string_view scheme) {
  if (scheme == "http") return 80;
  if (scheme == "https") return 443;
  return 0;
}

}  // namespace

bool IsUrlScheme(std::string_view text) {
  return !text.empty() && IsOriginLetter(text.front()) &&
         std::all_of(text.begin(), text.end(), IsSchemeChar);
}

std::string Origin::ToString() const {
  return port == 0 ? fmt::format("{}://{}", scheme, host)
                   : fmt::format("{}://{}:{}", scheme, host, port);
}

std::optional<Origin> ParseOrigin(std::string_view url) {
  const std::size_t separator = url.find("://");
  if (separator == std::string_view::npos || !IsUrlScheme(url.substr(0, separator))) return {};
  const std::string_view rest = url.substr(separator + 3);
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));

  // An IPv6 host holds colons of its own; the port follows its bracket.
  const std::size_t bracket = authority.rfind(']');
  const std::size_t colon = authority.find(':', bracket == std::string_view::npos ? 0 : bracket);
  const std::string_view host = authority.substr(0, colon);
  if (!IsHost(host)) return {};

  Origin origin{Lowered(url.substr(0, separator)), Lowered(host), 0};
  if (colon != std::string_view::npos) {
    const std::uint32_t port = ParsePort(authority.substr(colon + 1));
    if (port == 0) return {};
    if (port != DefaultPort(origin.scheme)) origin.port = static_cast<std::uint16_t>(port);
  }
  return origin;
}

std::optional<std::string> ReadServerAddress(const JuxLib::CJuxTransaction& transaction,
                                             const JuxLib::CJuxObject& user) {
  JuxLib::CJuxValue address;
  JuxLib::CJuxValue* arguments[] = {&address};
  const HRESULT read =
      user.CallActionEx(transaction, *JuxRef_GetServerAddress(), 1, 0b1, arguments);
  if (FAILED(read)) return {};
  const std::string text(JuxLib::CJuxString::ToAnsiStr(address).View());
  if (text.empty()) return {};
  return text;
}

std::optional<Origin> ReadOwnOrigin(const JuxLib::CJuxTransaction& transaction,
                                    const JuxLib::CJuxObject& user) {
  const std::optional<std::string> address = ReadServerAddress(transaction, user);
  if (!address) return {};
  return ParseOrigin(*address);
}

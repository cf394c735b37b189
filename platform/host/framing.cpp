/*
 * Judges a request head in a fixed order: method, target, header syntax, Host, then the headers
 * that decide where the body ends. CheckRequestHead returns the first refusal it meets, so the
 * later checks work on names that are tokens and values without control characters. ValuesOf
 * gathers the values of one header name, and its count is how repeated Host and Content-Length
 * lines are caught. Most results are views into the caller's text, which must outlive them.
 */
#include "host/framing.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

// The reasons are string literals, so the view in a Refusal stays valid after the check returns.
constexpr Refusal kBadMethod{400, "the method is not a token"};
constexpr Refusal kBadTarget{400, "the target must be a path"};
constexpr Refusal kBadHeaderName{400, "a header name is not a token"};
constexpr Refusal kBadHeaderValue{400, "a header value holds control characters"};
constexpr Refusal kNoHost{400, "an HTTP/1.1 request needs one Host header"};
constexpr Refusal kManyHosts{400, "more than one Host header"};
constexpr Refusal kBadHost{400, "the Host header is no host name or address"};
constexpr Refusal kBadLength{400, "Content-Length must be one decimal number"};
constexpr Refusal kLengthAndCoding{400, "Content-Length beside Transfer-Encoding"};
constexpr Refusal kCodingInHttp10{400, "Transfer-Encoding in an HTTP/1.0 request"};
constexpr Refusal kBadCoding{400, "Transfer-Encoding must end with chunked, once"};
constexpr Refusal kUnknownCoding{501, "no transfer coding but chunked is decoded"};

// A byte beyond ASCII fails either way: it is negative where char is signed and above 0x7e where
// it is not.
bool IsVisibleAscii(char c) { return c > 0x20 && c < 0x7f; }

bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsAllDigits(std::string_view text) {
  // all_of holds for empty text, so the first test is what refuses a Content-Length without a
  // value.
  return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

// Control characters other than tab break a field value.
bool HasControls(std::string_view value) {
  return std::any_of(value.begin(), value.end(), [](char c) {
    // Without the cast, a byte such as 0xC3 would be negative where char is signed and would count
    // as a control character.
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t') || byte == 0x7f;
  });
}

// Origin-form ("/path?query"), or "*" for OPTIONS. Absolute-form would name
// a host beside the Host header; the host is no proxy and takes neither.
bool IsTarget(std::string_view method, std::string_view target) {
  if (target == "*") return method == "OPTIONS";
  return target.starts_with('/') && std::all_of(target.begin(), target.end(), IsVisibleAscii);
}

// reg-name: unreserved, sub-delims and %XX escapes.
bool IsRegName(std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '%') {
      // Both digits must lie inside the name: in "a%4" the escape starts at 1, and 1 + 2 reaches
      // the size 3, so it is refused.
      if (i + 2 >= name.size() || !IsHexDigit(name[i + 1]) || !IsHexDigit(name[i + 2])) {
        return false;
      }
      i += 2;
    } else if (!std::isalnum(static_cast<unsigned char>(c)) &&
               std::string_view("-._~!$&'()*+,;=").find(c) == std::string_view::npos) {
      return false;
    }
  }
  // An empty name passes too, so an empty Host value counts as a host with no text.
  return true;
}

bool IsIpv6Literal(std::string_view literal) {
  if (literal.size() < 2 || literal.front() != '[' || literal.back() != ']') return false;
  // inet_pton reads up to a terminating zero, which a view need not have, so the text between the
  // brackets is copied.
  const std::string address(literal.substr(1, literal.size() - 2));
  in6_addr parsed{};
  return inet_pton(AF_INET6, address.c_str(), &parsed) == 1;
}

std::vector<std::string_view> ValuesOf(std::span<const HttpHeader> headers, std::string_view name) {
  std::vector<std::string_view> values;
  for (const HttpHeader& header : headers) {
    if (EqualsIgnoreCase(header.name, name)) values.push_back(header.value);
  }
  return values;
}

std::optional<Refusal> CheckFields(std::span<const HttpHeader> headers) {
  for (const HttpHeader& header : headers) {
    // A name with a blank before its colon has to stop here: ValuesOf would not match
    // "Content-Length " and the length would go unseen.
    if (!IsHeaderName(header.name)) return kBadHeaderName;
    if (HasControls(header.value)) return kBadHeaderValue;
  }
  return std::nullopt;
}

std::optional<Refusal> CheckHost(const RequestHead& head) {
  const std::vector<std::string_view> hosts = ValuesOf(head.headers, "Host");
  if (hosts.size() > 1) return kManyHosts;
  if (hosts.empty()) {
    // HTTP/1.0 predates Host; every later version needs it.
    return head.version == "HTTP/1.0" ? std::nullopt : std::optional(kNoHost);
  }
  if (!HostOfHostHeader(hosts.front())) return kBadHost;
  return std::nullopt;
}

// The transfer codings of every Transfer-Encoding line, in order; nothing
// when one is not a token.
std::optional<std::vector<std::string_view>> Codings(std::span<const std::string_view> values) {
  std::vector<std::string_view> codings;
  for (std::string_view value : values) {
    while (true) {
      const auto comma = value.find(',');
      std::string_view element = TrimBlanks(value.substr(0, comma));
      // A coding may carry parameters; only its name decides here.
      element = TrimBlanks(element.substr(0, element.find(';')));
      // Empty list elements are skipped, so "gzip,, chunked" gives gzip and chunked.
      if (!element.empty()) {
        if (!IsToken(element)) return std::nullopt;
        codings.push_back(element);
      }
      if (comma == std::string_view::npos) break;
      value.remove_prefix(comma + 1);
    }
  }
  return codings;
}

// The library decodes chunked only when it is the one value, spelled alone.
std::optional<Refusal> CheckTransferCoding(std::span<const std::string_view> values) {
  if (values.size() == 1 && EqualsIgnoreCase(values.front(), "chunked")) return std::nullopt;
  const std::optional<std::vector<std::string_view>> codings = Codings(values);
  if (!codings || codings->empty()) return kBadCoding;
  auto is_chunked = [](std::string_view coding) { return EqualsIgnoreCase(coding, "chunked"); };
  const auto chunked = std::count_if(codings->begin(), codings->end(), is_chunked);
  // "chunked, identity" is refused here because chunked is not last, while "gzip, chunked" passes
  // and ends as an unknown coding.
  if (chunked != 1 || !is_chunked(codings->back())) return kBadCoding;
  // chunked, once and last, and nothing else: only its spelling differs.
  if (codings->size() == 1) return kBadCoding;
  return kUnknownCoding;
}

std::optional<Refusal> CheckBodyFraming(const RequestHead& head) {
  const std::vector<std::string_view> lengths = ValuesOf(head.headers, "Content-Length");
  const std::vector<std::string_view> codings = ValuesOf(head.headers, "Transfer-Encoding");
  // One Transfer-Encoding line, even an empty one, takes this branch, where a Content-Length is
  // refused for being there, whatever its value.
  if (!codings.empty()) {
    if (!lengths.empty()) return kLengthAndCoding;
    if (head.version == "HTTP/1.0") return kCodingInHttp10;
    return CheckTransferCoding(codings);
  }
  // Two lengths are refused even when they are equal; a list such as "5, 5" in one line fails on
  // its comma and blank.
  if (lengths.size() > 1 || (lengths.size() == 1 && !IsAllDigits(lengths.front()))) {
    return kBadLength;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Refusal> CheckRequestHead(const RequestHead& head) {
  if (!IsToken(head.method)) return kBadMethod;
  if (!IsTarget(head.method, head.target)) return kBadTarget;
  if (std::optional<Refusal> refusal = CheckFields(head.headers)) return refusal;
  if (std::optional<Refusal> refusal = CheckHost(head)) return refusal;
  return CheckBodyFraming(head);
}

std::optional<AbsoluteTarget> SplitAbsoluteTarget(std::string_view target) {
  const auto separator = target.find("://");
  if (separator == std::string_view::npos) return std::nullopt;
  const std::string_view scheme = target.substr(0, separator);
  if (!EqualsIgnoreCase(scheme, "http") && !EqualsIgnoreCase(scheme, "https")) {
    return std::nullopt;
  }
  const std::string_view rest = target.substr(separator + 3);
  const auto end = rest.find_first_of("/?#");
  AbsoluteTarget split{rest.substr(0, end), ""};
  if (split.authority.empty() || split.authority.find('@') != std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view origin = end == std::string_view::npos ? "" : rest.substr(end);
  split.origin = origin.starts_with('/') ? std::string(origin) : "/" + std::string(origin);
  return split;
}

std::optional<std::string_view> HostHeader(std::span<const HttpHeader> headers) {
  const std::vector<std::string_view> hosts = ValuesOf(headers, "Host");
  if (hosts.empty()) return std::nullopt;
  // The first value is the only one once CheckRequestHead has accepted the head.
  return hosts.front();
}

std::optional<std::string_view> HostOfHostHeader(std::string_view value) {
  value = TrimBlanks(value);
  std::string_view host = value;
  std::string_view rest;
  // An address in brackets has colons of its own, so its port is sought after the closing bracket.
  // Without brackets the first colon starts the port: "::1" gives an empty host and the port ":1",
  // which is refused for its colon.
  if (value.starts_with('[')) {
    const auto close = value.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = value.substr(0, close + 1);
    rest = value.substr(close + 1);
    if (!IsIpv6Literal(host)) return std::nullopt;
  } else {
    const auto colon = value.find(':');
    host = value.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : value.substr(colon);
    if (!IsRegName(host)) return std::nullopt;
  }
  if (!rest.empty()) {
    const std::string_view port = rest.substr(1);
    // A colon with no digits after it is accepted, as in "localhost:", since all_of holds for an
    // empty port; "[::1]x" fails for want of the colon.
    if (rest.front() != ':' || !std::all_of(port.begin(), port.end(), IsDigit)) {
      return std::nullopt;
    }
  }
  return host;
}

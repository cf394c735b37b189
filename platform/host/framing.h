// The checks a request head passes before anything acts on it. The HTTP
// library frames requests more loosely than a proxy in front of the host may
// (it takes the first Content-Length, reads a body of an unknown transfer
// coding until the connection ends, accepts any method text). Where two
// readers of one byte stream can disagree on where a request ends, one
// request can hide another; such heads are refused with 400 (501 for a
// transfer coding the host does not decode) and the connection closed.
//
// Refused:
//   - a method that is not a token, a target that is not origin-form ("/…",
//     or "*" for OPTIONS) or holds blanks, controls or bytes beyond ASCII
//     (an absolute-form target is first split by SplitAbsoluteTarget);
//   - a header name that is not a token (blanks before the colon), a value
//     with control characters;
//   - an HTTP/1.1 request without Host, any request with more than one Host
//     or a Host that is no host[:port];
//   - more than one Content-Length, or one that is not all digits;
//   - Transfer-Encoding beside Content-Length, in an HTTP/1.0 request, or
//     other than the one value "chunked".
#pragma once

#include "host/httptext.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

struct RequestHead {
  std::string_view method;
  std::string_view target;              // as received, query included
  std::string_view version;             // "HTTP/1.1"
  std::span<const HttpHeader> headers;  // every header line, in arrival order
};

struct Refusal {
  int status;               // 400 or 501
  std::string_view reason;  // one line for the client
};

// An absolute-form target ("http://example.test:8080/ovt?x"), which a server
// must take (RFC 9112 3.2.2), in its two parts: the authority, which stands
// in for the Host header, and the origin-form rest ("/ovt?x"; "/" when the
// path is empty).
struct AbsoluteTarget {
  std::string_view authority;
  std::string origin;
};

// Nothing when `target` is not of the http or https scheme, or names a user
// ("user@host", which a recipient treats as an error).
std::optional<AbsoluteTarget> SplitAbsoluteTarget(std::string_view target);

// Nothing when the head frames one request unambiguously.
std::optional<Refusal> CheckRequestHead(const RequestHead& head);

// The value of the one Host header; nothing when there is none.
std::optional<std::string_view> HostHeader(std::span<const HttpHeader> headers);

// "example.test" of "example.test:8080", "[::1]" of "[::1]:8080"; nothing
// when `value` is no host[:port].
std::optional<std::string_view> HostOfHostHeader(std::string_view value);

// The origin of a web address: scheme, host and port, the unit by which the
// request checks decide where a request or a return address comes from.
//
//   ParseOrigin("HTTPS://Example.org:443/app?x=1") -> https://example.org
//
// Parsing is strict: a scheme, "://", a host and an optional port; an address
// with user information ("https://trusted@evil.example"), a backslash, a
// blank or any other character that browsers read differently from servers
// has no origin.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct Origin {
  std::string scheme;  // lower case
  std::string host;    // lower case; an IPv6 address keeps its brackets
  // 0 when absent or the scheme's default (80 for http, 443 for https).
  std::uint16_t port = 0;

  // "scheme://host[:port]", the form browsers send in the Origin header.
  std::string ToString() const;

  friend bool operator==(const Origin&, const Origin&) = default;
};

// A letter followed by letters, digits, "+", "-" and ".".
bool IsUrlScheme(std::string_view text);

// The origin that `url` begins with; none for a text that does not begin
// with "scheme://host[:port]" followed by the end, "/", "?" or "#".
std::optional<Origin> ParseOrigin(std::string_view url);

// The server's own web address as the kernel answers it (action
// JUX.1.1001.1.154329 on `user`); none when the kernel answers no address.
std::optional<std::string> ReadServerAddress(const JuxLib::CJuxTransaction& transaction,
                                             const JuxLib::CJuxObject& user);

// The origin of the server's own web address, as the kernel answers it
// (action JUX.1.1001.1.154329 on `user`); none when the kernel answers no
// address or one without an origin.
std::optional<Origin> ReadOwnOrigin(const JuxLib::CJuxTransaction& transaction,
                                    const JuxLib::CJuxObject& user);

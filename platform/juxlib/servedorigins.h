// The kernel's comparison of where a request says it comes from with the
// server's web address (action 1001.439463): the host serves its address
// under several names ("localhost", the names it allows in Host), and a
// page loaded under any of them sends that name's origin with its scripts.
//
//   IsServedOrigin("http://localhost:8080/ovt?x=1", "http://127.0.0.1:8080",
//                  {"localhost"})                        -> true
//   IsServedOrigin("http://localhost:8081", "http://127.0.0.1:8080",
//                  {"localhost"})                        -> false
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace JuxLib {

// "scheme://host[:port]" of `url` in small letters, without a default port
// (80 for http, 443 for https) or a host's final dot; none for a text that
// does not begin with a scheme, "://" and a host followed by the end, "/",
// "?" or "#" (user information included: "http://a@b" has none).
std::optional<std::string> NormalOrigin(std::string_view url);

// True when `source` (an Origin or Referer) has the origin of `address` or
// that of one of `names` (host names or addresses, IPv6 with or without
// brackets) under the scheme and port of `address`.
bool IsServedOrigin(std::string_view source, std::string_view address,
                    const std::vector<std::string>& names);

}  // namespace JuxLib

// Which hosts a request may name. A page of another site that the user opens
// can reach the host once that site's name resolves to the host's address
// (DNS rebinding); its requests then name the other site in Host. The host
// answers only requests whose Host names the address they arrived at,
// "localhost", or a name of the setting allowed-hosts.
#pragma once

#include <netinet/in.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AllowedHosts {
 public:
  // `names`: host names or addresses beside the address and "localhost".
  explicit AllowedHosts(const std::vector<std::string>& names);

  // `host` is the host part of a Host header ("example.test", "[::1]");
  // `local_address` the numeric address the request arrived at. Names
  // compare without regard to case or a final dot; addresses as addresses.
  bool Allows(std::string_view host, std::string_view local_address) const;

 private:
  // A name or address as it compares, read once (each request is checked).
  struct Host {
    std::optional<in6_addr> address;  // IPv4 mapped into IPv6
    std::string name;
  };

  const std::vector<Host> names_;  // "localhost" first
};

// A comma-separated list of host names or addresses ("app.example.test,
// 192.0.2.7, [2001:db8::7]"); nothing when an entry is neither.
std::optional<std::vector<std::string>> ParseAllowedHosts(std::string_view list);

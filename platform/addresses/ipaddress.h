// Numeric IP addresses and networks (CIDR notation, RFC 4632) as the
// trusted-proxy settings and the X-Forwarded-For header write them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

struct IpAddress {
  enum class Family : std::uint8_t { kV4, kV6 };

  Family family = Family::kV4;
  // Network byte order; an IPv4 address uses the first 4 bytes.
  std::array<std::uint8_t, 16> bytes{};

  std::size_t GetBitCount() const { return family == Family::kV4 ? 32 : 128; }
};

// A dotted IPv4 or a textual IPv6 address; an IPv4-mapped IPv6 address
// ("::ffff:10.0.0.1") counts as its IPv4 address. Nothing for any other
// text (host names, zone indexes, blanks).
std::optional<IpAddress> ParseIpAddress(std::string_view text);

// One network: the address with the bits outside the prefix cleared.
struct Cidr {
  IpAddress network;
  std::size_t prefix_length = 0;

  // Whether `address` lies in the network (never across families).
  bool Contains(const IpAddress& address) const;
};

// "10.1.2.3/8" (network 10.0.0.0/8), "10.1.2.3" (that host), "0.0.0.0/0"
// (every IPv4 address), "2001:db8::/32". Nothing for a prefix that is not a
// plain decimal number within the family's bits, or an invalid address.
std::optional<Cidr> ParseCidr(std::string_view text);

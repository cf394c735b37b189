/*
 * Turns address text into a fixed 16-byte form and matches it against network prefixes. ParseCidr
 * splits at the slash, has ParseIpAddress read the address and then clears the host bits. Contains
 * masks a candidate to the same length, so a match is plain byte equality.
 */
#include "addresses/ipaddress.h"

#include <arpa/inet.h>

#include <algorithm>
#include <string>

namespace {

constexpr std::array<std::uint8_t, 12> kV4MappedPrefix = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};

std::optional<std::size_t> ParsePrefixLength(std::string_view text, std::size_t bits) {
  if (text.empty() || text.size() > 3) return std::nullopt;
  std::size_t length = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    length = length * 10 + static_cast<std::size_t>(c - '0');
  }
  if (length > bits) return std::nullopt;
  return length;
}

// Keeps the first `bits` bits of `bytes` and clears the others.
void KeepLeadingBits(std::array<std::uint8_t, 16>& bytes, std::size_t bits) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // For 12 bits, byte 0 keeps 8, byte 1 keeps 4 and the rest 0; 0xff00 >> 4 cut to its low byte
    // is the mask 0xf0.
    const std::size_t kept = std::min<std::size_t>(bits > i * 8 ? bits - i * 8 : 0, 8);
    bytes[i] &= static_cast<std::uint8_t>(0xff00 >> kept);
  }
}

}  // namespace

std::optional<IpAddress> ParseIpAddress(std::string_view text) {
  const std::string terminated(text);
  IpAddress address;
  if (inet_pton(AF_INET, terminated.c_str(), address.bytes.data()) == 1) return address;
  if (inet_pton(AF_INET6, terminated.c_str(), address.bytes.data()) != 1) return std::nullopt;
  if (std::equal(kV4MappedPrefix.begin(), kV4MappedPrefix.end(), address.bytes.begin())) {
    std::copy_n(address.bytes.begin() + 12, 4, address.bytes.begin());
    std::fill(address.bytes.begin() + 4, address.bytes.end(), 0);
    return address;
  }
  address.family = IpAddress::Family::kV6;
  return address;
}

bool Cidr::Contains(const IpAddress& address) const {
  if (address.family != network.family) return false;
  IpAddress masked = address;
  KeepLeadingBits(masked.bytes, prefix_length);
  // Relies on network being masked already, as ParseCidr leaves it; a stray host bit there would
  // prevent every match.
  return masked.bytes == network.bytes;
}

std::optional<Cidr> ParseCidr(std::string_view text) {
  const std::size_t slash = text.rfind('/');
  std::optional<IpAddress> address = ParseIpAddress(text.substr(0, slash));
  if (!address) return std::nullopt;
  Cidr cidr{*address, address->GetBitCount()};
  if (slash != std::string_view::npos) {
    const std::optional<std::size_t> length =
        ParsePrefixLength(text.substr(slash + 1), address->GetBitCount());
    if (!length) return std::nullopt;
    cidr.prefix_length = *length;
  }
  KeepLeadingBits(cidr.network.bytes, cidr.prefix_length);
  return cidr;
}

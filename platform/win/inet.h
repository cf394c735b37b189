// IPv4 addresses: dotted text and byte order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// "a.b.c.d" (four decimal parts 0..255, no leading zeros, nothing else) to
// the address in network byte order. False leaves *address unchanged.
bool ParseIpv4Address(std::string_view text, std::uint32_t* address);
// An address in network byte order as "a.b.c.d".
std::string FormatIpv4Address(std::uint32_t address);

std::uint32_t HostToNetworkLong(std::uint32_t value);
std::uint32_t NetworkToHostLong(std::uint32_t value);
std::uint16_t HostToNetworkShort(std::uint16_t value);
std::uint16_t NetworkToHostShort(std::uint16_t value);

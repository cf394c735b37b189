/*
 * Wraps the system's IPv4 text and byte-order conversions for string views and plain integers.
 */
#include "win/inet.h"

#include <arpa/inet.h>
#include <netinet/in.h>

bool ParseIpv4Address(std::string_view text, std::uint32_t* address) {
  if (text.size() >= INET_ADDRSTRLEN || text.find('\0') != std::string_view::npos) return false;
  in_addr parsed;
  if (inet_pton(AF_INET, std::string(text).c_str(), &parsed) != 1) return false;
  *address = parsed.s_addr;
  return true;
}

std::string FormatIpv4Address(std::uint32_t address) {
  in_addr value{address};
  char text[INET_ADDRSTRLEN];
  return inet_ntop(AF_INET, &value, text, sizeof(text)) ? text : std::string();
}

std::uint32_t HostToNetworkLong(std::uint32_t value) { return htonl(value); }
std::uint32_t NetworkToHostLong(std::uint32_t value) { return ntohl(value); }
std::uint16_t HostToNetworkShort(std::uint16_t value) { return htons(value); }
std::uint16_t NetworkToHostShort(std::uint16_t value) { return ntohs(value); }

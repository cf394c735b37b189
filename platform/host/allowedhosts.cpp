/*
 * Decides whether a request's host is one the server answers to, and parses a configured list of
 * such hosts. Both sides of a comparison go through AddressOf, so an address matches in whatever
 * spelling, and what is no address matches as text. The names are converted once in the
 * constructor and are const afterwards, so Allows needs no lock.
 */
#include "host/allowedhosts.h"

#include "host/framing.h"
#include "host/httptext.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>

namespace {

// An address as 16 bytes, IPv4 mapped into IPv6; nothing for a name.
std::optional<in6_addr> AddressOf(std::string_view text) {
  // inet_pton takes no brackets, so "[::1]" is read as "::1".
  if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
    text = text.substr(1, text.size() - 2);
  }
  char copy[INET6_ADDRSTRLEN];
  // inet_pton needs a terminated string; text too long for the buffer cannot be a numeric address.
  if (text.size() >= sizeof copy) return std::nullopt;
  text.copy(copy, text.size());
  copy[text.size()] = '\0';
  in6_addr v6{};
  if (inet_pton(AF_INET6, copy, &v6) == 1) return v6;
  in_addr v4{};
  if (inet_pton(AF_INET, copy, &v4) != 1) return std::nullopt;
  v6.s6_addr[10] = 0xff;
  v6.s6_addr[11] = 0xff;
  std::memcpy(&v6.s6_addr[12], &v4, sizeof v4);
  return v6;
}

std::string_view WithoutFinalDot(std::string_view name) {
  if (name.ends_with('.')) name.remove_suffix(1);
  return name;
}

// An address equals only an address; names compare as names.
bool SameHost(const std::optional<in6_addr>& address_a, std::string_view name_a,
              const std::optional<in6_addr>& address_b, std::string_view name_b) {
  if (address_a || address_b) {
    return address_a && address_b && std::memcmp(&*address_a, &*address_b, sizeof(in6_addr)) == 0;
  }
  return EqualsIgnoreCase(WithoutFinalDot(name_a), WithoutFinalDot(name_b));
}

}  // namespace

AllowedHosts::AllowedHosts(const std::vector<std::string>& names)
    : names_([&] {
        std::vector<Host> hosts{{std::nullopt, "localhost"}};
        for (const std::string& name : names) hosts.push_back({AddressOf(name), name});
        return hosts;
      }()) {}

bool AllowedHosts::Allows(std::string_view host, std::string_view local_address) const {
  if (host.empty()) return false;
  const std::optional<in6_addr> address = AddressOf(host);
  if (SameHost(address, host, AddressOf(local_address), local_address)) return true;
  return std::any_of(names_.begin(), names_.end(), [&](const Host& name) {
    return SameHost(address, host, name.address, name.name);
  });
}

std::optional<std::vector<std::string>> ParseAllowedHosts(std::string_view list) {
  std::vector<std::string> names;
  while (!list.empty()) {
    const auto comma = list.find(',');
    const std::string_view entry = TrimBlanks(list.substr(0, comma));
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    // A doubled or trailing comma adds no name and is no error.
    if (entry.empty()) continue;
    // A bare IPv6 address is taken as well as its bracketed form.
    const bool address = AddressOf(entry).has_value();
    const std::optional<std::string_view> host = HostOfHostHeader(entry);
    // The host part must be the whole entry: one with a port, such as "a.test:80", makes the whole
    // list fail.
    if (!address && (!host || host->size() != entry.size())) return std::nullopt;
    names.emplace_back(entry);
  }
  return names;
}

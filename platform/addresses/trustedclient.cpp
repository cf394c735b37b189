/*
 * Picks the client address by matching the peer, then the header's entries from the right, against
 * a list of parsed networks. A null list trusts nobody, so the peer itself is returned.
 */
#include "addresses/trustedclient.h"

#include "wytgui/cleanstr.h"

#include <algorithm>

TrustedProxyList ParseTrustedProxies(const std::vector<std::string_view>& texts) {
  TrustedProxyList list;
  for (const std::string_view text : texts) {
    if (std::optional<Cidr> cidr = ParseCidr(text)) list.push_back(*cidr);
  }
  return list;
}

bool IsTrustedProxy(const TrustedProxyList* proxies, const IpAddress& address) {
  return proxies != nullptr && std::any_of(proxies->begin(), proxies->end(), [&](const Cidr& cidr) {
           return cidr.Contains(address);
         });
}

std::string FindTrustedRemoteAddress(std::string_view forwarded_for,
                                     std::string_view remote_address,
                                     const TrustedProxyList* proxies) {
  std::string last_trusted = WytGuiBase::CleanStr(remote_address);
  const std::optional<IpAddress> peer = ParseIpAddress(last_trusted);
  if (!peer || !IsTrustedProxy(proxies, *peer)) return last_trusted;
  for (;;) {
    const std::size_t comma = forwarded_for.rfind(',');
    std::string candidate = WytGuiBase::CleanStr(
        comma == std::string_view::npos ? forwarded_for : forwarded_for.substr(comma + 1));
    const std::optional<IpAddress> address = ParseIpAddress(candidate);
    // An empty or unreadable entry ends the walk at the last trusted hop.
    if (!address) return last_trusted;
    // The leftmost entry is returned even when trusted, as nothing is left to walk.
    if (!IsTrustedProxy(proxies, *address) || comma == std::string_view::npos) return candidate;
    last_trusted = std::move(candidate);
    forwarded_for = forwarded_for.substr(0, comma);
  }
}

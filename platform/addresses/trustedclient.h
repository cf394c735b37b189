// The client address of a request, as far as trusted reverse proxies vouch
// for it. A proxy passes the address of its own client in the header
// X-Forwarded-For, each proxy appending the address it saw; the peer of a
// request, REMOTE_ADDR, is the last of them.
//
// The chain is believed only as far as trusted proxies wrote it: when the
// peer is a trusted proxy, the entries are walked from the right while they
// are trusted proxies, and the first entry that is not one is the client.
// Any other peer is the client itself: what an untrusted peer writes into
// X-Forwarded-For is ignored, so no client can choose its own address.
//
// Both the engine and the host ask it: the engine for the request's client,
// the host for the address a failed sign-in holds.
#pragma once

#include "addresses/ipaddress.h"

#include <string>
#include <string_view>
#include <vector>

using TrustedProxyList = std::vector<Cidr>;

// The networks of `texts` (CIDR notation); entries that are no valid network
// are skipped.
TrustedProxyList ParseTrustedProxies(const std::vector<std::string_view>& texts);

// Whether `address` lies in one of `proxies` (none: never).
bool IsTrustedProxy(const TrustedProxyList* proxies, const IpAddress& address);

// The walk itself, over the header and the peer's address.
std::string FindTrustedRemoteAddress(std::string_view forwarded_for,
                                     std::string_view remote_address,
                                     const TrustedProxyList* proxies);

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
#pragma once

#include "com/hresult.h"
#include "com/unknown.h"
#include "input/trustedproxies.h"

#include <string>
#include <string_view>

// 0 and the client address of `request`; 1 and the empty text without a
// request; E_NOINTERFACE and the empty text when it is no request channel.
[[nodiscard]] HRESULT GetTrustedRemoteAddress(IUnknown* request, std::string& address);

// The walk itself, over the header and the peer's address.
std::string FindTrustedRemoteAddress(std::string_view forwarded_for,
                                     std::string_view remote_address,
                                     const TrustedProxyList* proxies);

// The client address of a request, as far as the configured trusted reverse
// proxies vouch for it (the walk over X-Forwarded-For is
// addresses/trustedclient.h, which the host shares).
#pragma once

#include "com/hresult.h"
#include "com/unknown.h"
#include "input/trustedproxies.h"

#include <string>
#include <string_view>

// 0 and the client address of `request`; 1 and the empty text without a
// request; E_NOINTERFACE and the empty text when it is no request channel.
[[nodiscard]] HRESULT GetTrustedRemoteAddress(IUnknown* request, std::string& address);

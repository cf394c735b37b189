// The trusted reverse proxies as the kernel's default web configuration
// names them (the engine reads the same setting for its requests), so that
// the host keys a failed sign-in on the client a trusted proxy names.
#pragma once

#include "addresses/trustedclient.h"

// Read anew on each call, in a transaction of its own; none when the
// setting holds none or cannot be read.
TrustedProxyList ReadKernelTrustedProxies();

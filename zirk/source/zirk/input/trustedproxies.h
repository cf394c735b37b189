// The trusted reverse proxies: the networks (IPv4 or IPv6, CIDR notation)
// configured in the default web configuration under JUX.1.1001.1.439262.
// The list is read on first use and kept until a reset; a changed setting
// counts only after one. A read that fails is tried again on the next use.
// Entries that are no valid network are skipped.
#pragma once

#include "addresses/trustedclient.h"
#include "h/juxvalue.h"

#include <memory>

// The configured list as the kernel answers it: a string list, or an error
// value carrying the failure.
JuxLib::CJuxValue ReadTrustedReverseProxies();

// The kept networks, read now when none are kept; null when the setting
// could not be read. The caller's reference keeps the list alive across a
// concurrent reset.
std::shared_ptr<const TrustedProxyList> GetTrustedReverseProxies();

// Drops the kept networks.
void ResetTrustedReverseProxies();

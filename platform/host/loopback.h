// Whether an address names this machine itself.
#pragma once

#include <string>

// `address` is IPv4 or IPv6 text: 127.0.0.0/8, ::1, or 127.0.0.0/8 mapped
// into IPv6. Anything else, also text that is no address, is not.
bool IsLoopbackAddress(const std::string& address);

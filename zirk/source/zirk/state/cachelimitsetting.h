// The size limits of the engine caches that have one, each read once per
// process from an environment variable by its getter.
#pragma once

#include <cstdint>

// The environment variable `name` as a decimal number; unset, unreadable or
// 0 gives `fallback`. Traces "<name> = <limit>".
std::uint32_t ReadCacheLimitSetting(const char* name, std::uint32_t fallback);

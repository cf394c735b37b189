// The step-depth limit that each request carries.
#pragma once

#include <cstdint>

// How deep steps may nest on a request's stack: OVTZIRK_MAX_STACKDEPTH when
// it is a decimal number above the default of 135, else 135. Read once per
// process; the request object asks for it when it is built.
std::uint32_t GetMaxStackDepth();

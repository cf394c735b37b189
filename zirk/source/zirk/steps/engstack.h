// The engine stack: one frame of the step interpreter per running step.
// So far only its depth limit lives here.
#pragma once

#include <cstdint>

// How deep steps may nest on a request's stack: OVTZIRK_MAX_STACKDEPTH when
// it is a decimal number above the default of 135, else 135. Read once per
// process; the request object asks for it when it is built.
std::uint32_t GetMaxStackDepth();

// Clocks: millisecond ticks, high-resolution ticks and the time stamp of
// the base library's reports.
#pragma once

#include "com/types.h"

#include <cstdint>
#include <string>

namespace WytGuiBase {

// Milliseconds of a monotonic clock; wraps after 49.7 days.
DWORD GetClockTicks();

// High-resolution monotonic ticks (nanoseconds); with an argument, the ticks
// elapsed since that earlier reading.
std::uint64_t GetHighResolutionClockTicks();
std::uint64_t GetHighResolutionClockTicks(std::uint64_t since);

// Where the high-resolution ticks come from: tests put a clock of their own
// here (wytgui/testing/fakeclock.h); null restores the monotonic clock.
using HighResolutionClock = std::uint64_t (*)();
void SetHighResolutionClockForTesting(HighResolutionClock clock);

// Ticks converted to `units_per_second` (1000: milliseconds), rounded down.
std::uint64_t GetHighResolutionTime(std::uint64_t ticks, std::uint64_t units_per_second);

// The current UTC time as "2025-01-31T12:34:56.789Z".
std::string GetUtcTimestamp();

}  // namespace WytGuiBase

/*
 * Reads the steady clock for tick counts and the system clock for time stamps. High-resolution
 * readings go through one replaceable function pointer, while the millisecond ticks read the
 * steady clock directly and so ignore a clock set for testing.
 */
#include "wytgui/clock.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <atomic>
#include <chrono>

namespace WytGuiBase {
namespace {

constexpr std::uint64_t kTicksPerSecond = 1'000'000'000;

std::uint64_t MonotonicTicks() {
  auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

// Never null, because the setter swaps null for MonotonicTicks, so readers call it unchecked.
// Relaxed order covers the pointer alone, not data that a replacement clock reads.
std::atomic<HighResolutionClock> g_clock{&MonotonicTicks};

}  // namespace

DWORD GetClockTicks() {
  auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::uint64_t GetHighResolutionClockTicks() { return g_clock.load(std::memory_order_relaxed)(); }

std::uint64_t GetHighResolutionClockTicks(std::uint64_t since) {
  return GetHighResolutionClockTicks() - since;
}

void SetHighResolutionClockForTesting(HighResolutionClock clock) {
  g_clock.store(clock != nullptr ? clock : &MonotonicTicks, std::memory_order_relaxed);
}

// Whole seconds and the rest are converted apart, since ticks * units_per_second would overflow
// for large readings. The first part is exact, so only the rest is rounded: 1'500'000'000 ticks at
// 1000 give 1000 + 500.
std::uint64_t GetHighResolutionTime(std::uint64_t ticks, std::uint64_t units_per_second) {
  return ticks / kTicksPerSecond * units_per_second +
         ticks % kTicksPerSecond * units_per_second / kTicksPerSecond;
}

std::string GetUtcTimestamp() {
  auto now =
      std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
  // Seconds and milliseconds come from the same reading, so they cannot straddle a second
  // boundary.
  auto seconds = std::chrono::time_point_cast<std::chrono::seconds>(now);
  return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}Z",
                     fmt::gmtime(std::chrono::system_clock::to_time_t(seconds)),
                     (now - seconds).count());
}

}  // namespace WytGuiBase

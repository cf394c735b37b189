// A high-resolution clock that a test moves by hand: while a FakeClock
// lives, GetHighResolutionClockTicks reads it, so that hold and wait times
// are exact and need no sleeping. One at a time.
//
//   FakeClock clock;
//   { TimedLock held(lock, "site"); clock.Advance(5ms); }  // held 5 ms
#pragma once

#include "wytgui/clock.h"

#include <atomic>
#include <chrono>
#include <cstdint>

class FakeClock {
 public:
  // Each reading first moves the clock by `step` (0: it stands still).
  explicit FakeClock(std::chrono::nanoseconds step = {}) {
    ticks_.store(kStart);
    step_.store(static_cast<std::uint64_t>(step.count()));
    WytGuiBase::SetHighResolutionClockForTesting(&Read);
  }
  ~FakeClock() { WytGuiBase::SetHighResolutionClockForTesting(nullptr); }
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  void Advance(std::chrono::nanoseconds by) { ticks_ += static_cast<std::uint64_t>(by.count()); }

 private:
  // Far from 0, which the locks read as "no hold".
  static constexpr std::uint64_t kStart = 1'000'000'000;

  static std::uint64_t Read() { return ticks_ += step_.load(); }

  static inline std::atomic<std::uint64_t> ticks_{kStart};
  static inline std::atomic<std::uint64_t> step_{0};
};

// FailureDelays: how long each client address waits after a failed sign-in
// before its next attempt is checked. The wait doubles with each failure in
// a row, up to 64 times the first, and ends with a success or when the
// address has been quiet for the longest wait. An IPv6 address counts by its
// /64 network, which a client holds whole. Addresses are bounded; past the
// bound the ones whose wait is over are dropped first.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

class FailureDelays {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::size_t kMaxAddresses = 16384;

  // `first`: the wait after one failure; zero waits never.
  explicit FailureDelays(std::chrono::milliseconds first,
                         std::function<Clock::time_point()> now = &Clock::now)
      : first_(first), now_(std::move(now)) {}

  // What `address` has still to wait; zero when it may try now.
  std::chrono::milliseconds Remaining(const std::string& address);
  void Failed(const std::string& address);
  void Succeeded(const std::string& address);

 private:
  struct Entry {
    unsigned failures = 0;
    Clock::time_point until;
  };

  std::chrono::milliseconds Longest() const { return first_ * 64; }

  const std::chrono::milliseconds first_;
  const std::function<Clock::time_point()> now_;
  std::mutex mutex_;
  std::unordered_map<std::string, Entry> entries_;  // under mutex_
};

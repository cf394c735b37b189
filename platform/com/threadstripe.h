// The stripe of the calling thread, for counts and locks that every thread
// writes often: each thread works on a stripe of its own (a cache line of
// its own), so that threads do not write one line. Threads are numbered in
// turn at their first call; with more threads than stripes, stripes are
// shared.
#pragma once

#include <atomic>
#include <cstddef>

// The calling thread's stripe among `stripes`.
inline std::size_t ThreadStripe(std::size_t stripes) {
  static std::atomic<std::size_t> next{0};
  // Constant-initialised, so that each call fetches the thread's storage
  // once and checks no guard.
  constexpr std::size_t kUnnumbered = ~std::size_t{0};
  thread_local std::size_t number = kUnnumbered;
  if (number == kUnnumbered) number = next.fetch_add(1, std::memory_order_relaxed);
  return number % stripes;
}

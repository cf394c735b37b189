#include "juxlib/readmostlymutex.h"

#include <atomic>

namespace JuxLib {

void ReadMostlyMutex::lock() {
  // Always in stripe order, so that two writers never wait for each other.
  for (Stripe& stripe : stripes_) stripe.mutex.lock();
}

void ReadMostlyMutex::unlock() {
  for (auto stripe = stripes_.rbegin(); stripe != stripes_.rend(); ++stripe) stripe->mutex.unlock();
}

std::size_t ReadMostlyMutex::ThreadStripe() {
  static std::atomic<std::size_t> next{0};
  // Constant-initialised, so that each lock and unlock fetches the thread's
  // storage once and checks no guard.
  constexpr std::size_t kUnassigned = kStripes;
  thread_local std::size_t stripe = kUnassigned;
  if (stripe == kUnassigned) stripe = next.fetch_add(1, std::memory_order_relaxed) % kStripes;
  return stripe;
}

}  // namespace JuxLib

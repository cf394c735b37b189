#include "host/failuredelays.h"

#include "host/makeroom.h"

#include <algorithm>

using std::chrono::duration_cast;
using std::chrono::milliseconds;

milliseconds FailureDelays::Remaining(const std::string& address) {
  if (first_ <= milliseconds::zero()) return milliseconds::zero();
  const std::lock_guard lock(mutex_);
  const auto found = entries_.find(address);
  if (found == entries_.end()) return milliseconds::zero();
  const Clock::time_point now = now_();
  if (found->second.until <= now) return milliseconds::zero();
  // Rounded up: a wait of a fraction of a millisecond is still a wait.
  return duration_cast<milliseconds>(found->second.until - now + milliseconds(1) -
                                     Clock::duration(1));
}

void FailureDelays::Failed(const std::string& address) {
  if (first_ <= milliseconds::zero()) return;
  const std::lock_guard lock(mutex_);
  const Clock::time_point now = now_();
  if (!entries_.contains(address)) {
    MakeRoom(entries_, kMaxAddresses, now, [](const Entry& entry) { return entry.until; });
  }
  Entry& entry = entries_[address];
  // A failure long after the last one starts over.
  if (entry.failures != 0 && now - entry.until > Longest()) entry.failures = 0;
  entry.failures = std::min(entry.failures + 1, 7u);
  entry.until = now + first_ * (1 << (entry.failures - 1));
}

void FailureDelays::Succeeded(const std::string& address) {
  if (first_ <= milliseconds::zero()) return;
  const std::lock_guard lock(mutex_);
  entries_.erase(address);
}

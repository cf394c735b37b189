/*
 * Keeps one entry per address key, with the count of failures in a row and the time the wait ends.
 * Failed raises the count and sets that time, Remaining only reads it, and Succeeded drops the
 * entry. All three shorten the address with KeyOf and hold the mutex while they use the map.
 */
#include "host/failuredelays.h"

#include "host/makeroom.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <iterator>

using std::chrono::duration_cast;
using std::chrono::milliseconds;

namespace {

// The /64 network of an IPv6 address; any other text as it is.
std::string KeyOf(const std::string& address) {
  in6_addr v6{};
  if (inet_pton(AF_INET6, address.c_str(), &v6) != 1 || IN6_IS_ADDR_V4MAPPED(&v6)) return address;
  std::fill(std::begin(v6.s6_addr) + 8, std::end(v6.s6_addr), 0);
  char text[INET6_ADDRSTRLEN] = "";
  inet_ntop(AF_INET6, &v6, text, sizeof text);
  return std::string(text) + "/64";
}

}  // namespace

milliseconds FailureDelays::Remaining(const std::string& address) {
  if (first_ <= milliseconds::zero()) return milliseconds::zero();
  const std::lock_guard lock(mutex_);
  const auto found = entries_.find(KeyOf(address));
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
  const std::string key = KeyOf(address);
  if (!entries_.contains(key)) {
    MakeRoom(entries_, kMaxAddresses, now, [](const Entry& entry) { return entry.until; });
  }
  Entry& entry = entries_[key];
  // A failure long after the last one starts over.
  if (entry.failures != 0 && now - entry.until > Longest()) entry.failures = 0;
  entry.failures = std::min(entry.failures + 1, 7u);
  // The count stops at 7, so the shift is at most 6: from 100 ms, the third failure gives 100 * 4
  // = 400 ms and the seventh 6400 ms.
  entry.until = now + first_ * (1 << (entry.failures - 1));
}

void FailureDelays::Succeeded(const std::string& address) {
  if (first_ <= milliseconds::zero()) return;
  const std::lock_guard lock(mutex_);
  entries_.erase(KeyOf(address));
}

// The measured side of a timed lock: its name, its wait and hold statistics
// in total and per lock site, and the hold thresholds of the lock classes.
#pragma once

#include "wytgui/locksitemap.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace WytGuiBase {

// How long an entry point expects to hold its lock.
enum class LockThreshold { kShort, kMedium, kLong, kUnknown };

class LockInfo {
 public:
  // Hold times in milliseconds above which a hold is reported: 500 for
  // short sections, 5000 medium, 60000 long, 10000 when unknown.
  static std::uint64_t GetShortCriticalSectionThreshold();
  static std::uint64_t GetMediumCriticalSectionThreshold();
  static std::uint64_t GetLongCriticalSectionThreshold();
  static std::uint64_t GetUnknownCriticalSectionThreshold();
  static std::uint64_t GetThreshold(LockThreshold threshold);
  // Replaces a threshold for the rest of the process, so that tests can hold
  // a lock past it briefly.
  static void SetThresholdForTesting(LockThreshold threshold, std::uint64_t milliseconds);

  // Registers itself with the timing data until it dies. An empty name
  // becomes "Unknown"; with `timed` clear, waits and holds are not measured.
  LockInfo(std::string_view name, bool timed);
  ~LockInfo();
  LockInfo(const LockInfo&) = delete;
  LockInfo& operator=(const LockInfo&) = delete;

  const std::string& GetName() const { return name_; }
  bool IsTimed() const { return timed_; }

  // Statistics, changed by the lock's holder: read them while holding the
  // lock or while no thread uses it. Ticks are high-resolution clock ticks.
  std::uint64_t GetWaitCount() const { return wait_count_; }
  std::uint64_t GetWaitTicks() const { return wait_ticks_; }
  std::uint64_t GetHoldCount() const { return hold_count_; }
  std::uint64_t GetHoldTicks() const { return hold_ticks_; }

  // The record of `site`, created under the timing-data lock when missing;
  // null when out of memory. Any thread may call it.
  LockSiteStatistics* GetLockSiteStatistics(std::string_view site);
  const LockSiteStatistics* FindLockSiteStatistics(std::string_view site) const {
    return sites_.Find(site);
  }

  // Counting by the holder, on the lock and on `site` when there is one.
  void AddWait(LockSiteStatistics* site, std::uint64_t ticks);
  void AddHold(LockSiteStatistics* site, std::uint64_t ticks);

 private:
  const std::string name_;
  std::uint64_t wait_count_ = 0;
  std::uint64_t wait_ticks_ = 0;
  std::uint64_t hold_count_ = 0;
  std::uint64_t hold_ticks_ = 0;
  LockSiteMap sites_;
  const bool timed_;
};

}  // namespace WytGuiBase

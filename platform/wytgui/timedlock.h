// The timed lock: a critical section, re-entrant per thread, that measures
// its waits and holds (LockInfo) and tells when it hurts. A thread that has
// to wait sends lock telemetry (locktelemetry.h); a hold longer than the
// threshold of its entry's class is reported to the event log as "Lock
// duration exceeded threshold", after the lock is free again.
//
//   TimedLock lock(GetThemesCacheLock(), "GetCachedFile");
#pragma once

#include "com/types.h"
#include "win/critsec.h"
#include "wytgui/lockinfo.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace WytGuiBase {

class TimedCriticalSection {
 public:
  // Registers the lock with the timing data; see LockInfo.
  explicit TimedCriticalSection(std::string_view name, bool timed = true);
  ~TimedCriticalSection();
  TimedCriticalSection(const TimedCriticalSection&) = delete;
  TimedCriticalSection& operator=(const TimedCriticalSection&) = delete;

  // Enters for the place of use `site`; the outermost entry of a thread
  // starts a hold with the threshold of `threshold`. Never fails: waits
  // without time-out.
  void Enter(std::string_view site, LockThreshold threshold = LockThreshold::kShort);
  // Leaves one entry; the outermost leave ends the hold. Leaving a lock the
  // thread does not hold stops the process.
  void Leave();

  const LockInfo& GetInfo() const { return info_; }
  // Of the current holder, or of the last one while the lock is free; read
  // them as LockInfo's statistics.
  const std::string& GetHolderSite() const { return holder_site_; }
  std::uint64_t GetLastHoldTime() const { return last_hold_ms_; }

 private:
  // Enters cs_, reporting a wait when it is busy; whether it was.
  bool EnterSection(std::string_view site);
  void SetHolderSite(std::string_view site) noexcept;
  // Ends the measured hold of the outermost entry; its length in ms.
  std::uint64_t EndHold();

  LockInfo info_;
  // Read without the lock: a thread finds its own id only while it holds it.
  std::atomic<DWORD> owner_{0};
  int recursion_ = 0;
  // 0 while the lock is free.
  std::uint64_t acquire_tick_ = 0;
  // Milliseconds; 0: the hold is not checked.
  std::uint64_t threshold_ms_ = 0;
  std::string holder_site_;
  std::uint64_t last_hold_ms_ = 0;
  LockSiteStatistics* holder_statistics_ = nullptr;
  CRITICAL_SECTION cs_;
};

// Holds a timed lock for a scope.
class TimedLock {
 public:
  TimedLock(TimedCriticalSection& lock, std::string_view site,
            LockThreshold threshold = LockThreshold::kShort)
      : lock_(lock) {
    lock_.Enter(site, threshold);
  }
  ~TimedLock() { lock_.Leave(); }
  TimedLock(const TimedLock&) = delete;
  TimedLock& operator=(const TimedLock&) = delete;

 private:
  TimedCriticalSection& lock_;
};

}  // namespace WytGuiBase

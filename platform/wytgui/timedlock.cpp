/*
 * Wraps a critical section with per-thread re-entry, timing and reports. Enter records site,
 * threshold and start of the outermost entry, and Leave turns them into a hold time when the last
 * entry is left. Apart from the owner id, this state belongs to the thread inside the section, so
 * it is set after entering and copied out before leaving. The event log report comes last, outside
 * the section, from those copies.
 */
#include "wytgui/timedlock.h"

#include "win/thread.h"
#include "wytgui/clock.h"
#include "wytgui/debugabort.h"
#include "wytgui/eventlog.h"
#include "wytgui/locktelemetry.h"
#include "wytgui/namedcritsec.h"

#include <exception>

namespace WytGuiBase {
namespace {

constexpr DWORD kHeldTooLongEventId = 500;
// The event log's type "warning" and category "locks".
constexpr int kEventTypeWarning = 2;
constexpr int kEventCategoryLocks = 7;

void ReportHeldTooLong(const std::string& lock_name, const LockSiteStatistics* site,
                       std::uint64_t hold_ms, std::uint64_t threshold_ms) {
  const auto as_int64 = [](std::uint64_t ms) { return static_cast<std::int64_t>(ms); };
  try {
    EventAttributes attributes = {
        {"lockname", lock_name},
        {"locksite", site != nullptr ? site->site : std::string("Unknown")},
        {"calltime_ms", as_int64(hold_ms)},
        {"threshold_ms", as_int64(threshold_ms)},
    };
    ReportEventA("WYTGUI", kHeldTooLongEventId, "Lock duration exceeded threshold", attributes,
                 kEventTypeWarning, kEventCategoryLocks);
  } catch (const std::exception&) {
    // Out of memory: the report is best effort.
  }
}

}  // namespace

TimedCriticalSection::TimedCriticalSection(std::string_view name, bool timed) : info_(name, timed) {
  InitializeSpinningCriticalSection(&cs_);
}

TimedCriticalSection::~TimedCriticalSection() { DeleteCriticalSection(&cs_); }

void TimedCriticalSection::Enter(std::string_view site, LockThreshold threshold) {
  const DWORD self = GetCurrentThreadId();
  if (owner_.load(std::memory_order_relaxed) == self) {
    // A nested entry's site and threshold are ignored, so the outermost ones stay in force.
    ++recursion_;
    return;
  }
  const bool timed = info_.IsTimed();
  LockSiteStatistics* statistics =
      timed && !site.empty() ? info_.GetLockSiteStatistics(site) : nullptr;
  // Read after the statistics lookup, so that the lookup does not count as waiting. For a free
  // lock this tick also starts the hold.
  const std::uint64_t start = GetHighResolutionClockTicks();
  std::uint64_t acquired = start;
  if (EnterSection(site)) {
    acquired = GetHighResolutionClockTicks();
    if (timed) info_.AddWait(statistics, acquired - start);
  }
  acquire_tick_ = acquired;
  holder_statistics_ = statistics;
  threshold_ms_ = timed ? LockInfo::GetThreshold(threshold) : 0;
  owner_.store(self, std::memory_order_relaxed);
  SetHolderSite(site);
  last_hold_ms_ = 0;
  recursion_ = 1;
}

void TimedCriticalSection::Leave() {
  if (owner_.load(std::memory_order_relaxed) != GetCurrentThreadId()) {
    DebugAbort("TimedCriticalSection::Leave: %s: not held by the calling thread",
               info_.GetName().c_str());
  }
  if (--recursion_ > 0) return;
  const LockSiteStatistics* site = holder_statistics_;
  const std::uint64_t threshold_ms = threshold_ms_;
  // Clears the members of this hold, hence the copies above; the next holder may write them as
  // soon as the section is left.
  const std::uint64_t hold_ms = EndHold();
  // Must precede LeaveCriticalSection: a later store could wipe out the id of the next owner.
  owner_.store(0, std::memory_order_relaxed);
  LeaveCriticalSection(&cs_);
  if (threshold_ms != 0 && hold_ms > threshold_ms) {
    ReportHeldTooLong(info_.GetName(), site, hold_ms, threshold_ms);
  }
}

std::uint64_t TimedCriticalSection::EndHold() {
  const std::uint64_t elapsed = GetHighResolutionClockTicks(acquire_tick_);
  if (info_.IsTimed()) info_.AddHold(holder_statistics_, elapsed);
  acquire_tick_ = 0;
  threshold_ms_ = 0;
  holder_statistics_ = nullptr;
  last_hold_ms_ = GetHighResolutionTime(elapsed, 1000);
  return last_hold_ms_;
}

bool TimedCriticalSection::EnterSection(std::string_view site) {
  if (TryEnterCriticalSection(&cs_)) return false;
  ReportLockWait(info_.GetName(), site);
  EnterCriticalSection(&cs_);
  // The members still describe the previous holder here; Enter overwrites them only after this
  // function returns.
  ReportLockAcquired(info_.GetName(), site, holder_site_, last_hold_ms_);
  return true;
}

void TimedCriticalSection::SetHolderSite(std::string_view site) noexcept {
  try {
    holder_site_.assign(site);
  } catch (const std::exception&) {
    // The lock is already held, so a failed copy costs only the site's name; an exception from
    // here would leave TimedLock unconstructed and the lock never left.
    holder_site_.clear();
  }
}

}  // namespace WytGuiBase

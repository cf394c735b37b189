// Telemetry of lock waits: event 100 of the base library's telemetry module,
// level 60, kind 1 before a thread blocks on a busy lock and kind 2 once it
// got the lock. The base library cannot send telemetry itself; a library that
// can installs a sink, and without one every report is dropped.
#pragma once

#include <cstdint>
#include <string_view>

namespace WytGuiBase {

class LockEventSink {
 public:
  virtual ~LockEventSink() = default;

  // Kind 1: (lock name, site).
  virtual void ReportLockWait(std::string_view lock_name, std::string_view site) = 0;
  // Kind 2 of a named critical section: (lock name, site).
  virtual void ReportLockAcquired(std::string_view lock_name, std::string_view site) = 0;
  // Kind 2 of a timed lock: (lock name, site, holder site, hold time in ms),
  // the last two of the thread that just released the lock.
  virtual void ReportLockAcquired(std::string_view lock_name, std::string_view site,
                                  std::string_view holder_site, std::uint64_t hold_ms) = 0;
};

// Installs `sink` (null: none) for every lock of the process. A sink stays
// in use until it is replaced or cleared, so it must outlive that.
void SetLockEventSink(LockEventSink* sink);
// Removes `sink` when it is the installed one, so that a library that
// unloads withdraws only its own.
void ClearLockEventSink(LockEventSink* sink);

// Senders used by the locks; each does nothing without a sink.
void ReportLockWait(std::string_view lock_name, std::string_view site);
void ReportLockAcquired(std::string_view lock_name, std::string_view site);
void ReportLockAcquired(std::string_view lock_name, std::string_view site,
                        std::string_view holder_site, std::uint64_t hold_ms);

}  // namespace WytGuiBase

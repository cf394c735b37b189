// The registry of the process's timed locks, and the timing-data lock that
// guards it and the creation of every lock's site statistics.
#pragma once

#include <string>
#include <vector>

namespace WytGuiBase {

class LockInfo;

// Adds `info`, which must be unregistered before it dies; false when out of
// memory (the lock then works unlisted).
bool RegisterTimingData(const LockInfo& info);
void UnRegisterTimingData(const LockInfo& info);

// The timing-data lock; re-entrant per thread.
void EnterTimingData();
void LeaveTimingData();

// Holds the timing-data lock for a scope.
class TimingDataLock {
 public:
  TimingDataLock() { EnterTimingData(); }
  ~TimingDataLock() { LeaveTimingData(); }
  TimingDataLock(const TimingDataLock&) = delete;
  TimingDataLock& operator=(const TimingDataLock&) = delete;
};

// The names of the registered locks, in order of registration.
std::vector<std::string> GetTimingDataNames();

}  // namespace WytGuiBase

#include "wytgui/timingregistry.h"

#include "wytgui/lockinfo.h"
#include "wytgui/namedcritsec.h"

#include <algorithm>
#include <new>

namespace WytGuiBase {
namespace {

struct Registry {
  Registry() { InitializeSpinningCriticalSection(&cs); }

  CRITICAL_SECTION cs;
  std::vector<const LockInfo*> locks;
};

// Never destroyed: locks of every library unregister from their static
// destructors, whatever the order of unloading.
Registry& TheRegistry() {
  static auto* registry = new Registry;
  return *registry;
}

}  // namespace

bool RegisterTimingData(const LockInfo& info) {
  TimingDataLock lock;
  try {
    TheRegistry().locks.push_back(&info);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void UnRegisterTimingData(const LockInfo& info) {
  TimingDataLock lock;
  std::erase(TheRegistry().locks, &info);
}

void EnterTimingData() { EnterCriticalSection(&TheRegistry().cs); }

void LeaveTimingData() { LeaveCriticalSection(&TheRegistry().cs); }

std::vector<std::string> GetTimingDataNames() {
  TimingDataLock lock;
  std::vector<std::string> names;
  for (const LockInfo* info : TheRegistry().locks) names.push_back(info->GetName());
  return names;
}

}  // namespace WytGuiBase

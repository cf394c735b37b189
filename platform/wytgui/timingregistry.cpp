/*
 * Keeps one process-wide list of pointers to live locks so that their names can be read out on
 * request. Registering, unregistering and listing each hold the timing-data lock for their whole
 * body, and that lock is the critical section stored beside the list.
 */
#include "wytgui/timingregistry.h"

#include "wytgui/lockinfo.h"
#include "wytgui/namedcritsec.h"

#include <algorithm>
#include <new>

namespace WytGuiBase {
namespace {

struct TimingRegistry {
  TimingRegistry() { InitializeSpinningCriticalSection(&cs); }

  CRITICAL_SECTION cs;
  std::vector<const LockInfo*> locks;
};

// Never destroyed: locks of every library unregister from their static
// destructors, whatever the order of unloading.
TimingRegistry& TheTimingRegistry() {
  // Built on first use, so a lock that registers from a static constructor finds the list ready
  // whatever the order of initialization.
  static auto* registry = new TimingRegistry;
  return *registry;
}

}  // namespace

bool RegisterTimingData(const LockInfo& info) {
  TimingDataLock lock;
  try {
    TheTimingRegistry().locks.push_back(&info);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void UnRegisterTimingData(const LockInfo& info) {
  TimingDataLock lock;
  // Erasing a pointer that isn't listed does nothing, so a lock whose registration returned false
  // may still unregister.
  std::erase(TheTimingRegistry().locks, &info);
}

void EnterTimingData() { EnterCriticalSection(&TheTimingRegistry().cs); }

void LeaveTimingData() { LeaveCriticalSection(&TheTimingRegistry().cs); }

std::vector<std::string> GetTimingDataNames() {
  TimingDataLock lock;
  std::vector<std::string> names;
  for (const LockInfo* info : TheTimingRegistry().locks) names.push_back(info->GetName());
  return names;
}

}  // namespace WytGuiBase

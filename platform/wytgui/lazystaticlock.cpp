#include "wytgui/lazystaticlock.h"

namespace WytGuiBase {

TimedCriticalSection& GetLazyStaticLock() {
  static auto* lock = new TimedCriticalSection("LazyStaticLock");
  return *lock;
}

}  // namespace WytGuiBase

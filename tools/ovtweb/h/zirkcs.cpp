/*
 * Keeps one shared critical section, made on first use, and hands out guards for it.
 */
#include "h/zirkcs.h"

#include "h/lazystatic.h"

WytGuiBase::NamedCriticalSection& GetZIrkCS() {
  return LazyStatic(OVTZIRK_LOCK_SITE("ZIrkCS"),
                    [] { return WytGuiBase::NamedCriticalSection("Unknown"); });
}

CriticalSectionGuard EnterZIrkCS(const char* site) {
  return CriticalSectionGuard::Enter(GetZIrkCS(), site);
}

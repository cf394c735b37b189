// Scope lock over a named critical section. A thread that finds the section
// busy reports its wait to the lock telemetry (wytgui/locktelemetry.h)
// before it blocks, and again once it got in.
//
//   auto guard = CriticalSectionGuard::Enter(registry.section, "WSTraceAdd");
#pragma once

#include "wytgui/namedcritsec.h"

class CriticalSectionGuard {
 public:
  // Enters `section` for the place of use `site`, a constant text.
  [[nodiscard]] static CriticalSectionGuard Enter(WytGuiBase::NamedCriticalSection& section,
                                                  const char* site) {
    return CriticalSectionGuard(&section, site);
  }
  // As Enter; with a null section the guard does nothing.
  [[nodiscard]] static CriticalSectionGuard EnterOptional(WytGuiBase::NamedCriticalSection* section,
                                                          const char* site) {
    return CriticalSectionGuard(section, site);
  }

  ~CriticalSectionGuard();
  CriticalSectionGuard(const CriticalSectionGuard&) = delete;
  CriticalSectionGuard& operator=(const CriticalSectionGuard&) = delete;

 private:
  CriticalSectionGuard(WytGuiBase::NamedCriticalSection* section, const char* site);

  WytGuiBase::NamedCriticalSection* const section_;
};

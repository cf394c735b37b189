// Scope lock over a named critical section. A thread that finds the section
// busy reports its wait to the lock telemetry (wytgui/locktelemetry.h)
// before it blocks, and again once it got in.
//
//   auto guard = CriticalSectionGuard::Enter(registry.section, "WSTraceAdd");
#pragma once

#include "win/critsec.h"
#include "wytgui/namedcritsec.h"

class CriticalSectionGuard {
 public:
  // Enters `section` for the place of use `site`, a constant text.
  [[nodiscard]] static CriticalSectionGuard Enter(WytGuiBase::NamedCriticalSection& section,
                                                  const char* site) {
    return CriticalSectionGuard(section.GetSection(), section.GetName(), site);
  }
  // As Enter; with a null section the guard does nothing.
  [[nodiscard]] static CriticalSectionGuard EnterOptional(WytGuiBase::NamedCriticalSection* section,
                                                          const char* site) {
    return section != nullptr ? Enter(*section, site)
                              : CriticalSectionGuard(nullptr, nullptr, site);
  }
  // As EnterOptional, for a section that carries its name apart from it (one
  // shared with another library).
  [[nodiscard]] static CriticalSectionGuard EnterNamed(CRITICAL_SECTION* section,
                                                       const char* lock_name, const char* site) {
    return CriticalSectionGuard(section, lock_name, site);
  }

  ~CriticalSectionGuard();
  CriticalSectionGuard(const CriticalSectionGuard&) = delete;
  CriticalSectionGuard& operator=(const CriticalSectionGuard&) = delete;

 private:
  CriticalSectionGuard(CRITICAL_SECTION* section, const char* lock_name, const char* site);

  CRITICAL_SECTION* const section_;
};

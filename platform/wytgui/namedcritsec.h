// Critical sections that the system creates itself, and the named form whose
// name the lock telemetry reports.
#pragma once

#include "com/types.h"
#include "win/critsec.h"

namespace WytGuiBase {

// Spins before a busy section makes a thread sleep: 4000 with two or more
// processors, none on a single one, where spinning only delays the holder.
constexpr DWORD kCriticalSectionSpinCount = 4000;
constexpr DWORD GetCriticalSectionSpinCount(DWORD processors) {
  return processors >= 2 ? kCriticalSectionSpinCount : 0;
}

// Initialises `cs` with the spin count that suits this machine.
void InitializeSpinningCriticalSection(CRITICAL_SECTION* cs);

// A critical section with a name. Records that guard shared data keep it
// behind the section, as members that follow this one.
class NamedCriticalSection {
 public:
  // `name` is a constant text that outlives the section.
  explicit NamedCriticalSection(const char* name) : name_(name) {
    InitializeSpinningCriticalSection(&cs_);
  }
  ~NamedCriticalSection() { DeleteCriticalSection(&cs_); }
  NamedCriticalSection(const NamedCriticalSection&) = delete;
  NamedCriticalSection& operator=(const NamedCriticalSection&) = delete;

  CRITICAL_SECTION* GetSection() { return &cs_; }
  const char* GetName() const { return name_; }

 private:
  CRITICAL_SECTION cs_;
  const char* name_;
};

}  // namespace WytGuiBase

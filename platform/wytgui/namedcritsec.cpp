/*
 * Initialises a critical section with spinning when the processor count gives a nonzero spin
 * count, and plainly otherwise.
 */
#include "wytgui/namedcritsec.h"

#include "wytgui/system.h"

namespace WytGuiBase {

void InitializeSpinningCriticalSection(CRITICAL_SECTION* cs) {
  if (DWORD spins = GetCriticalSectionSpinCount(System::GetProcessorCount())) {
    InitializeCriticalSectionAndSpinCount(cs, spins);
  } else {
    InitializeCriticalSection(cs);
  }
}

}  // namespace WytGuiBase

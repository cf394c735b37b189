// Pseudo-random numbers (not for secrets: those come from wytsec).
#pragma once

#include "com/types.h"

namespace WytGuiBase {

// A number in [low, high], both included; thread-safe.
DWORD GetPseudoRandomNumberEx(DWORD low, DWORD high);

}  // namespace WytGuiBase

// The lazy-static lock: the one timed lock under which every library of the
// process creates its process-wide objects on first use. It is re-entrant,
// so a creation may call other getters.
#pragma once

#include "wytgui/timedlock.h"

namespace WytGuiBase {

// Lives until the process ends, so that getters may run from any static
// destructor.
TimedCriticalSection& GetLazyStaticLock();

}  // namespace WytGuiBase

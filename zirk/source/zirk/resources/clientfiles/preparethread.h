// The preparation thread: the one background thread on which the kernel's
// preparation action (JUX.1.1001.1.32589) prepares every client file again
// after a cache clear. At most one runs; a clear that finds it running asks
// it for one more pass, however many clears come meanwhile.
//
//   clear ─► thread: log in, restore ─► pass ─► (asked again?) pass ... ─► end
//
// The thread runs as the user who cleared the caches, in a restored copy of
// that user's transaction. Its object is kept until the next thread starts
// or the library shuts down, and joined then, so that no code of the library
// runs once ShutdownLibrary returned.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

// Starts the thread for `object` (the object the cache clear was called
// on), as the current user with a backup of `caller`, or, while it runs,
// asks it for one more pass. S_OK for both; E_ABORT once the shutdown began
// (no thread starts then); the system's error, as an HRESULT, when the
// thread cannot start.
[[nodiscard]] HRESULT RequestPreparationPass(const JuxLib::CJuxObject& object,
                                             const JuxLib::CJuxTransaction& caller);

// The library's shutdown: from now on no thread starts; waits until a
// running thread ended its current pass (asking it for no further one) and
// joins it. A second call returns at once.
void StopPreparationThread();

// Whether a thread runs (started, its body not yet ended).
bool IsPreparationRunning();

// Joins an ended thread and lets threads start again after a shutdown.
void ResetPreparationThreadForTesting();

// The calling thread's engine service object, through which controls and
// other libraries call back into the engine.
#pragma once

#include "com/unknown.h"

// The thread's service object, without an added reference (the thread keeps
// it alive); E_FAIL and null when it cannot be had.
[[nodiscard]] HRESULT GetEngineViewService(IUnknown** service);

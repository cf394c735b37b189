// The request control of the request running on this thread, as the use
// cases that the kernel calls back find it: through the thread's newest
// engine state and the request value it was given.
#pragma once

#include "com/hresult.h"

class CZIRKControl;

// S_FALSE and null when no request runs (or its value is blank); the engine
// error "cannot access control" when the request value offers no control
// access; else the access's result and its control, the outer control when
// the control works for another.
[[nodiscard]] HRESULT FindRunningControl(CZIRKControl*& control);

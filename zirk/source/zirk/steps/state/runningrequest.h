// The request running on the calling thread, as the use cases the kernel
// calls back during a request reach it: the request object of the thread's
// newest engine state.
#pragma once

#include "com/hresult.h"

class APPControl;

// Binds `adapter` to the running request's control. S_FALSE, and the
// adapter left as it is, when no request runs (no engine state, or one
// without a request object); the binding's failure ("cannot access
// control") when the request object gives no control.
[[nodiscard]] HRESULT AttachRunningRequest(APPControl& adapter);

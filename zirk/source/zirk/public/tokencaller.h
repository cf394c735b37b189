// Who may call the session-token use cases: only the engine's own actions
// that create, check, use and end sessions. The use cases run only inside
// those actions, never from a model's script or step of its own.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

// 0 when the nearest calling action on the thread's kernel call stack (the
// running use case itself left out, unset, blank and null entries skipped)
// is one of the permitted four; kernel error JUX.1.1.1.13079 naming
// `method`'s action otherwise, and also when no calling action is found:
// a check that finds no caller lets nothing through.
[[nodiscard]] HRESULT CheckTokenCaller(const JuxLib::CJuxMethod& method);

// The request control of the running application, for code that is handed
// no context: the control value of the thread's newest engine state.
#pragma once

#include "h/juxvalue.h"

// The newest engine state's control value (a kernel interface value); blank
// when no engine state runs on the thread. (steps/scopes/currentcontrolvalue.cpp)
JuxLib::CJuxValue GetCurrentControlValue();

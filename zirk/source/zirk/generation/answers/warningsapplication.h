// The warnings application JUX.1.1001.1.435953: what an in-place edit warns
// of, with the action the user may take on it.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

struct ViewProcessContext;

// Starts the warnings application with "sys_warnings" and
// "sys_warningaction", each only when it holds a value; it starts also
// with neither. `ignored` is the caller's further value, which the
// application does not take. (generation/answers/warningsapplication.cpp)
[[nodiscard]] HRESULT ShowWarningsApplication(ViewProcessContext& context,
                                              const JuxLib::CJuxValue& warnings,
                                              const JuxLib::CJuxValue& ignored,
                                              const JuxLib::CJuxValue& warning_action);

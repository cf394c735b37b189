// The step-error trace: a step's failure as the telemetry event TraceError,
// with the failure's error object and text, for failures the engine keeps
// going after or hands on unchanged.
#pragma once

#include "com/hresult.h"

// Sends TraceError for `failure` (nothing for a success): the identity of
// its error object (0 without one) and its text. The thread's kernel error
// stays as it is.
void TraceStepError(HRESULT failure);

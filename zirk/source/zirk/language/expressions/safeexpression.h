// The gate for kernel expressions that a request carries (argument values
// beginning "evalexpr"). They are refused unless the process was started
// with OVTZIRK_EVALEXPR_ENABLED set to "true" (any case); the setting is
// read once per process. An allowed expression is written to the kernel
// event log before it runs, so that every one leaves a trace.
#pragma once

#include "com/hresult.h"

#include <string_view>

// Whether a value of OVTZIRK_EVALEXPR_ENABLED lets request expressions run.
bool EnablesRequestExpressions(std::string_view setting);

// S_OK when request expressions are enabled (and `text` was logged); else
// the engine error "The expression %s is considered unsafe in this
// context.". The text itself is not inspected.
[[nodiscard]] HRESULT IsSafeExpression(const char* text);

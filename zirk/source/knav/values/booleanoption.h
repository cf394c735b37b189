// A control option read as a boolean: the control parameter's value when
// the control has parameters, else `fallback`.
#pragma once

#include "juxlib/uictx.h"

bool GetBooleanOption(UICtx& context, const char* name, bool fallback = false);

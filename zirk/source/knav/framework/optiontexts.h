// Control options read as booleans and integers, as a parameter dictionary
// gives them or as the parameter text of a control line holds them
// ("MultiLine=1", "Rows=3").
#pragma once

#include "juxlib/uictx.h"

#include <cstdint>

// The option `name`: a boolean, integer or enumeration by its value; a text
// "1", "true" or "yes" (any case) true and any other text false; `fallback`
// when the option is not given.
bool GetBooleanOption(UICtx& context, const char* name, bool fallback = false);

// The option `name`: a number, boolean or enumeration by its value; a text
// by its decimal number (0 when it is none); `fallback` when the option is
// not given.
std::int64_t GetIntegerOption(UICtx& context, const char* name, std::int64_t fallback);

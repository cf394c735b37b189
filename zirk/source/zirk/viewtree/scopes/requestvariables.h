// Request variables of a view processing context: the entries the engine
// variables and the current variable scope hold for one request.
#pragma once

#include "com/hresult.h"

struct ViewProcessContext;

// Removes the entry `name` from the context's engine variables and from its
// scope dictionary, where present. S_OK. (viewtree/scopes/requestvariables.cpp)
[[nodiscard]] HRESULT TakeRequestEntry(ViewProcessContext& context, const char* name);

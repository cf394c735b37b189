// Whether a run shows an explore branch, for the areas that see the engine
// state only through the thread's engine record (state/enginestatecache.h).
#pragma once

#include "h/juxvalue.h"

class EngineState;

// The view of the outermost frame of the run of `state` that shows one;
// blank when none does. (steps/state/explorebranch.cpp)
JuxLib::CJuxObject TopApplicationView(const EngineState& state);

// The top application view of the run of `state` has the explore bit in
// its branch flags; false when no frame shows a view.
bool IsExploreBranch(EngineState& state);

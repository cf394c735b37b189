// The breadcrumbs of a running application: the entries the kernel restores
// from the state dictionary's "bc" text into the engine's transaction
// variable (steps/enginetxvariable.h, entry 10) before a view step's phase
// runs.
#pragma once

#include "com/hresult.h"

class EngineStack;

// When the variable holds no list and "bc" of the frame's state dictionary
// is a text that is not empty, hands the text to the kernel action that
// restores breadcrumbs (JUX.1.1001.1.156523) on the current user. Its
// failure changes nothing: S_OK always.
HRESULT FillBcList(const EngineStack& frame);

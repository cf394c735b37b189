// The call name of a step in the engine's trace.
#pragma once

#include "h/juxvalue.h"

#include <string>

// The step's reference, two colons and its name. Declared for the foundation's
// trace; the engine's step code defines it.
std::string StepPathText(const JuxLib::CJuxObject& step);

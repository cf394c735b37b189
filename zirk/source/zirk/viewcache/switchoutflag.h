// The one-shot switch-out mark of a run: "sys_isswitchout" of the state
// dictionary, set when the application switched out of its portal.
#pragma once

#include "h/juxvalue.h"

// Whether the mark is set (a true boolean or a non-zero number); a set mark
// is removed.
bool TakeSwitchOutFlag(const JuxLib::CJuxValue& state);

// The base control a container shows when its definition names no control
// class of its own.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

class VC;
struct IUnknown;

// Asks the thread's built-in control cache for the control of `container`
// showing `object`, named `text` (null: the empty text), with `parameters`
// and the caller's two arguments. The cache's answer.
HRESULT CreateBuiltInControl(IUnknown** control, VC& container, const JuxLib::CJuxValue& object,
                             const char* text, const JuxLib::CJuxValue& parameters,
                             const JuxLib::CJuxValue& argument1,
                             const JuxLib::CJuxValue& argument2);

// Controls made from a definition of the thread's control caches: one
// control instance may serve every container that asks for the same key.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "state/controlcaches.h"

#include <string_view>

class VC;
struct IUnknown;

// The control of `cache` for `container` showing `object`, named `text`,
// with the parameters `parameters` and the caller's two arguments; `slot`
// receives the value the control is made for. Until the caches keep the
// controls they make, none is made: E_NOTIMPL and a null control.
HRESULT CreateControlFromCache(BuiltInControlCache& cache, IUnknown** control, VC& container,
                               const JuxLib::CJuxValue& object, JuxLib::CJuxValue& slot,
                               std::string_view text, const JuxLib::CJuxValue& parameters,
                               const JuxLib::CJuxValue& argument1,
                               const JuxLib::CJuxValue& argument2);

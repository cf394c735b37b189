// The base control a container shows when no definition names a control
// class of its own.
#pragma once

#include "com/hresult.h"
#include "h/contract/controlcontract.h"
#include "h/juxvalue.h"

struct ViewProcessContext;

// The base control for `object` from the thread's built-in control cache,
// named `name` with `parameters`, handed to `owner_tag`: one counted
// reference in `control`. The cache's failure.
[[nodiscard]] HRESULT GetBuiltInControl(ViewProcessContext& context,
                                        const JuxLib::CJuxValue& object, const char* name,
                                        const JuxLib::CJuxValue& parameters, const void* owner_tag,
                                        IControl** control);

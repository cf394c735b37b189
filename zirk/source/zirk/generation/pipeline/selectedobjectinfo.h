// What the page tells the client of the object the user works on. Least
// form until the branch target views are built: nothing.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

class AppView;
struct ViewProcessContext;

// Writes the selection of `view`: the context value `context_value` and the
// selected object `selected` (blank: none). (generation/pipeline/selectedobjectinfo.cpp)
[[nodiscard]] HRESULT WriteSelectedObjectInfo(AppView& view, ViewProcessContext& context,
                                              const JuxLib::CJuxValue& context_value,
                                              const JuxLib::CJuxValue& selected);

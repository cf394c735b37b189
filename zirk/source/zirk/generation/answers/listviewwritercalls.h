// The list view control's group heads, each called inside the writer scope
// of a list container: the answer is the operation's result or the scope's
// failure.
#pragma once

#include "com/hresult.h"
#include "viewtree/vc.h"

#include <cstdint>

struct ViewProcessContext;

// (generation/answers/listviewwritercalls.cpp)
[[nodiscard]] HRESULT InvokeBeginGroupHead(VCListViewWriter& writer, ViewProcessContext& context,
                                           const char* title, const char* text, std::int32_t level,
                                           std::int32_t count);
[[nodiscard]] HRESULT InvokeEndGroupHead(VCListViewWriter& writer, ViewProcessContext& context,
                                         const char* key);

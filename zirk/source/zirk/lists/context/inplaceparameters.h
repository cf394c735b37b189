// The template parameters a list's menu bar control is given when a list
// edited in place is written again.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

class ValueListContext;
struct ViewProcessContext;

// Fills `dictionary` with "iseditmenu" (the answer does not prefix control
// ids, and the list's item is edited, or changeable with its output-kind
// flag, bit 0 of its option word) and "issearchresult" (the context shows a
// search result), both booleans. The first failure of a write.
// (lists/context/inplaceparameters.cpp)
[[nodiscard]] HRESULT SetInplaceTemplateParameters(const ValueListContext& list,
                                                   const ViewProcessContext& context,
                                                   JuxLib::CJuxDictionary& dictionary);

// The condition of a template-branch entry, evaluated in the control scope
// of the item that writes it.
#pragma once

#include "com/hresult.h"

class Item;
struct TemplateBranchEntry;
struct ViewProcessContext;

// Sets the entry's result: true unless its expression reads false.
// (viewtree/evaluation/controlcondition.cpp)
[[nodiscard]] HRESULT EvaluateControlCondition(TemplateBranchEntry& entry, Item& item,
                                               ViewProcessContext& context);

// The condition of a template branch, evaluated in the control scope of the
// item that writes it: the expression of a branch entry, or the application
// expression of an application branch.
#pragma once

#include "com/hresult.h"

class Item;
struct TemplateBranch;
struct TemplateBranchEntry;
struct ViewProcessContext;

// Sets the entry's result: true unless its expression reads false. The
// status of the boolean read. (viewtree/evaluation/controlcondition.cpp)
[[nodiscard]] HRESULT EvaluateControlCondition(TemplateBranchEntry& entry, Item& item,
                                               ViewProcessContext& context);
// Sets the branch's shown byte the same way from its application
// expression.
[[nodiscard]] HRESULT EvaluateControlCondition(TemplateBranch& branch, Item& item,
                                               ViewProcessContext& context);

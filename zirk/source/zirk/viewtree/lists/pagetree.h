// The preparation of a page node and its children for the request, as the
// list views run it. Least form until the list views are built: a node is
// ready as it is.
#pragma once

#include "com/hresult.h"
#include "wytgui/ansistr.h"

class Item;
struct ViewProcessContext;

// Prepares `node` and its children with the control texts `first` and
// `second`. (viewtree/lists/pagetree.cpp)
[[nodiscard]] HRESULT PreparePageTree(Item& node, ViewProcessContext& context,
                                      const WytGuiBase::AnsiStr& first,
                                      const WytGuiBase::AnsiStr& second);

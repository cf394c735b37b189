// The preparation of a page node and its children for the request, as the
// list views run it, and of a view's page control container with the
// containers below it. Least form until the list views are built: a node
// and a container are ready as they are.
#pragma once

#include "com/hresult.h"
#include "wytgui/ansistr.h"

class Item;
class VC;
struct ViewProcessContext;

// Prepares `node` and its children with the control texts `first` and
// `second`. (lists/preparation/pagetree.cpp)
[[nodiscard]] HRESULT PreparePageTree(Item& node, ViewProcessContext& context,
                                      const WytGuiBase::AnsiStr& first,
                                      const WytGuiBase::AnsiStr& second);
// Prepares the page control container `container` and the containers below
// it. (lists/preparation/pagetree.cpp)
[[nodiscard]] HRESULT PreparePageTree(VC& container, ViewProcessContext& context);

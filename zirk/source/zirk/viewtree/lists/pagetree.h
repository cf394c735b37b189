// The preparation of a page node and its children for the request, as the
// list views run it, and of a tree of control containers for a display
// generation. Least form of the node: it is ready as it is.
#pragma once

#include "com/hresult.h"
#include "wytgui/ansistr.h"

#include <cstdint>

class Item;
class VC;
struct ViewProcessContext;

// Prepares `node` and its children with the control texts `first` and
// `second`. (lists/preparation/pagetree.cpp)
[[nodiscard]] HRESULT PreparePageTree(Item& node, ViewProcessContext& context,
                                      const WytGuiBase::AnsiStr& first,
                                      const WytGuiBase::AnsiStr& second);
// Prepares `container` and the containers below it for display generation
// `generation` (1; an item's own control its display mode): a container of
// another generation is reset (its control made anew, its children
// dropped), its control made (a failure stays in its state and is
// answered), its page element ended; with `output` its templates are
// assigned and its control definition's client files (the debug ones when
// the request debugs the client) listed once each in the request's list
// (E_POINTER without a request); then each child for generation 1, while
// nothing failed. (lists/preparation/pagetree.cpp)
[[nodiscard]] HRESULT PreparePageTree(VC& container, ViewProcessContext& context, bool output,
                                      std::uint32_t generation);
// The page control container `container` before a posted view is read.
// Least form until the page generation prepares its trees through the one
// above: the container is ready as it is.
[[nodiscard]] HRESULT PreparePageTree(VC& container, ViewProcessContext& context);
// Makes `container`'s control current and ends its page element (`collect`
// when the page is written); the container's failed state as it is,
// E_NOINTERFACE when the control takes no part in pages.
[[nodiscard]] HRESULT PreparePageElement(VC& container, ViewProcessContext& context, bool collect);

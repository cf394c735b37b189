// The preparation of a page node and its children for the request, as the
// list views run it, and of a tree of control containers for a display
// generation. Least form of the node: it is ready as it is.
#pragma once

#include "com/hresult.h"
#include "h/juxvaluearray.h"
#include "wytgui/ansistr.h"

#include <cstdint>

class Item;
class ItemContainer;
class Page;
class VC;
struct ItemPreparation;
struct ViewProcessContext;

// How PrepareChildren takes a page's items, beside the preparation each
// item is handed.
struct ChildPreparation {
  // No item is marked as the page's sole item.
  bool suppress_sole = false;
  // Each item's included flag is set for this pass: cells of the layout
  // only are left out unless `ignore_layout_only`, items without a form
  // cell with `require_cell`; then, with `included_kind`, the items of kind
  // flag bit 2 (value 4), else those of bit 1 (value 2) without bit 2.
  bool set_included = false;
  bool included_kind = false;
  bool ignore_layout_only = false;
  bool require_cell = false;
};

// Prepares `node` and its children with the control texts `first` and
// `second`. (lists/preparation/pagetree.cpp)
[[nodiscard]] HRESULT PreparePageTree(Item& node, ViewProcessContext& context,
                                      const WytGuiBase::AnsiStr& first,
                                      const WytGuiBase::AnsiStr& second);
// Prepares `container` and the containers below it for display generation
// `generation` (1; an item's own control its display mode): a container
// prepared for another generation is reset (its control made anew, its
// children dropped; one never prepared keeps what its holder made), its
// control made (a failure stays in its state and is answered), its page
// element ended; with `output` its templates are assigned and its control
// definition's client files (the debug ones when the request debugs the
// client) listed once each in the list of the request (the context's, else
// its adapter's; E_POINTER without one); then each child for generation 1,
// while nothing failed. (lists/preparation/pagetree.cpp)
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
// Prepares the items of `items` in order (`preparation`, `force`), until
// one fails. A mirror is not prepared itself: it takes its target's shown
// flag, layout and mandatory flag (a mirror without target keeps its own).
// With the preparation's check and without `suppress_sole`, the one shown
// countable item (value kind unset, 1 or 4, no mirror, no layout-only cell)
// of a multiple object or aggregate attribute without a pick control is the
// sole item; two countable items give none. (lists/preparation/preparechildren.cpp)
[[nodiscard]] HRESULT PrepareChildren(ItemContainer& items, ViewProcessContext& context,
                                      const ItemPreparation& preparation, bool force,
                                      const ChildPreparation& children);
// The first item of `items` that is neither a mirror nor a layout-only
// cell and has the field name and identifier of `mirror`; null when none.
Item* FindMirrorTarget(const ItemContainer& items, const Item& mirror);
// Chooses the nested pages of `page` shown in this request, in order,
// into its visible children: a page whose object is among `shown` is kept
// and one among `hidden` is dropped; another is kept unless its object's
// display expression (JUX.1.1.1.17598) reads false for the control scope
// of `page`'s object, with the context's variables when it has any and is
// not answering a client event, else its fallback variables. An
// expression that cannot be parsed or evaluated keeps the page.
// (lists/preparation/visiblechildren.cpp)
void SelectVisibleChildren(Page& page, ViewProcessContext& context,
                           const JuxLib::CJuxValueArray& shown,
                           const JuxLib::CJuxValueArray& hidden);

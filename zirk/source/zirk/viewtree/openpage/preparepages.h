// The preparation of an application view's pages for a request, as the list
// views run it, before the page is written or a posted view is read.
#pragma once

#include "com/hresult.h"

class AppView;
struct ViewProcessContext;

// Prepares `view` for the request (`for_page` when the page is written
// next, else a posted view is read): its position state and the shown
// attributes of a view that shows each once cleared, the zoom target read
// when the view zooms (option 0x80), the control containers of
// its areas prepared for generation 1 in this order: the page document,
// then the portal for a portal view, else the flat view and, when the view
// has tasks, the task pane; then its properties evaluated and applied
// again. An area whose control cannot be made keeps that in its state and
// the areas after it wait: the writer that uses it answers the failure.
// The zoom target's or the properties' failure. The items are prepared
// with their pages (PrepareChildren, viewtree/lists/pagetree.h).
// (lists/preparation/preparepages.cpp)
[[nodiscard]] HRESULT PreparePages(AppView& view, ViewProcessContext& context, bool for_page);

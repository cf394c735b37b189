// The preparation of an application view's pages for a request, as the list
// views run it, before the page is written or a posted view is read.
#pragma once

#include "com/hresult.h"

class AppView;
struct ViewProcessContext;

// Prepares `view` for the request (`for_page` when the page is written
// next, else a posted view is read): its position state, the changes its
// present change markers noted and the shown attributes of a view that
// shows each once cleared; the context's view-option flag (option 0x2) and
// portal flag set; the zoom target read when the view zooms (option 0x80);
// the control containers of its areas prepared for generation 1 in this
// order: the page document, then the portal for a portal view, else, unless
// the view has none, the flat view and, when the view has tasks, the task
// pane; under its property 61 the breadcrumb trail recorded in its state
// (ViewProcessContext::BuildBreadcrumb, following the context object for a
// page); its branches with
// a kernel condition shown or hidden anew (a change settles the access
// keys again, RebuildAccessKeys); its properties evaluated and applied
// again; for a page its cached values blanked; the keys its branches hold
// copied into the context; when the context asks for it (the page-condition
// flag, cleared here) the pages' conditions decided and the shown pages'
// nested pages chosen (SelectVisibleChildren, viewtree/lists/pagetree.h);
// the context's counter set to 0. An area whose control cannot be made
// keeps that in its state and the areas after it wait: the writer that uses
// it answers the failure. The first failure of the zoom target, a branch
// condition, the properties or a page condition; each stops the steps
// after it that need success. The items are prepared with their pages
// (PrepareChildren, viewtree/lists/pagetree.h).
// (lists/preparation/preparepages.cpp)
[[nodiscard]] HRESULT PreparePages(AppView& view, ViewProcessContext& context, bool for_page);

// The controls of a page's items, written through the flat view or item
// writer of the view. Least form until the form writers are built: a page
// writes no control of its own.
#pragma once

#include "com/hresult.h"
#include "viewtree/vc.h"

class Page;
struct ViewProcessContext;

// Writes the controls of `page`'s items through `container`.
// (forms/pagecontrols.cpp)
HRESULT WritePageControls(Page& page, ViewProcessContext& context, VCFlatViewWriter& container,
                          bool edit, bool context_kind);

// The view's own branches beside its pages: each shown template branch of
// the view, in the order of its definitions, written through the template
// branch writer in the current control scope (the page control's) and ended
// there at once.
#pragma once

#include "com/hresult.h"

class AppView;
class Page;
struct ViewProcessContext;

// Writes the branches of `view` for `open_page` (null: none open), until
// one fails. A branch of option 22 is written only on an open form page of
// kind 30 whose required-item check that is not final (Page::
// CheckRequiredItems with `edit` and `context_kind`) answers 0: one of its
// items is marked by its preparation. Any other branch is left out on a
// zoom row unless its option 6 keeps it there. The result of the last
// branch written, S_OK when none is. (generation/pipeline/viewbranches.cpp)
[[nodiscard]] HRESULT WriteViewBranches(AppView& view, ViewProcessContext& context, Page* open_page,
                                        bool edit, bool context_kind);

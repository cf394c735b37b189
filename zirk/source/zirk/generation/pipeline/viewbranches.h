// The view's own branches beside its pages. Least form until the branch
// target views are built: the view writes none.
#pragma once

#include "com/hresult.h"

class AppView;
class Page;
struct ViewProcessContext;

// Writes the branches of `view` for `open_page` (null: none open).
// (generation/pipeline/viewbranches.cpp)
[[nodiscard]] HRESULT WriteViewBranches(AppView& view, ViewProcessContext& context, Page* open_page,
                                        bool edit, bool context_kind);

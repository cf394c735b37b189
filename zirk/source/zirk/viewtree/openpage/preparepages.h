// The preparation of an application view's pages for a request, as the list
// views run it. Least form until the list views are built: the pages are
// ready as the view tree built them.
#pragma once

#include "com/hresult.h"

class AppView;
struct ViewProcessContext;

// Prepares the pages of `view` and their page trees; `for_page` when the
// whole page is written next. (lists/preparation/preparepages.cpp)
[[nodiscard]] HRESULT PreparePages(AppView& view, ViewProcessContext& context, bool for_page);

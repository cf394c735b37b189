// The item event of a posted view (code 5010): the item the index path
// names runs its branch expression with the branch context of the result.
#pragma once

#include "com/hresult.h"

class Page;
struct ViewProcessContext;
struct ViewResult;

// Walks the index path from `page` (an item's number, then for each level
// its row index and its child's number) to its item, writes the result's
// branch context into the request dictionary and evaluates the item's
// branch expression. A failing evaluation is a read error of the item's
// field (the index path); the walk's own failure is answered.
[[nodiscard]] HRESULT RunFocusItemEvent(Page& page, ViewProcessContext& context,
                                        const ViewResult& result, bool edit);

// Conditions of pages decided per list row (Page::EvaluateConditionAndTexts
// and Page::EvaluateRowCondition are the page's own, viewtree/tree/page.h).
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

class Item;
struct ViewProcessContext;

// The row conditions of the item's pages and its row settings for one list
// row. The first failure of a page, else 0. (viewtree/evaluation/pagecondition.cpp)
[[nodiscard]] HRESULT EvaluateListRowCondition(Item& item, ViewProcessContext& context,
                                               const JuxLib::CJuxValue& row_value);

// The column step of a list (ValueListContext::PrepareColumns): the
// selection mode and header flags, the columns picked from the item's
// column items (at most ValueListContext::kMaxColumns), the text filters
// and query conditions of the list's column setting, the sort and group
// positions, card pages and paging.
#pragma once

#include "h/juxvalue.h"

class ItemSettings;

// The selection mode of a list (an enumeration): a positive number the
// selection entry holds, else 3 (multiple) when the selection entry's flag,
// or without it the list setting, says so, else 1 (none). A list without
// settings has none.
JuxLib::CJuxValue SelectionModeFromSettings(const ItemSettings* settings);

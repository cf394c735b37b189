// Lookups the page writers share: a view's page by index, and membership in
// the value lists a page's open state keeps.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "viewtree/tree/appview.h"

#include <cstdint>

// The page at `index` of `view`; null for a negative or missing index.
Page* PageAt(AppView& view, std::int64_t index);

// Whether `list` holds the number `number`.
bool ListHolds(const JuxLib::CJuxValueArray& list, std::int64_t number);

// Whether `list` holds the object `object`, compared by object id.
bool HoldsObject(const JuxLib::CJuxValueArray& list, const JuxLib::CJuxValue& object);

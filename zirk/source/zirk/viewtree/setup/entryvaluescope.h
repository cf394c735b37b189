// The value scope of one entry of an item, prepared before a value is
// checked against it (Item::ValidateValue). Least form: the scope is not
// built yet and every value is acceptable.
#pragma once

#include "h/juxvalue.h"

class Item;
struct ViewProcessContext;

struct EntryValueScope {
  JuxLib::CJuxValue scope;
};

// Prepares `record` for `value` of `item` on `object`; whether the value
// is acceptable. (viewtree/setup/entryvaluescope.cpp)
bool PrepareEntryValueScope(EntryValueScope& record, ViewProcessContext& context, Item& item,
                            const JuxLib::CJuxValue& value, const JuxLib::CJuxValue& object);

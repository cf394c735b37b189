// What the entry writers of an item share: its value as the list of its
// entries, the preparation of its sub-items, and the usage text of a
// dashboard that shows a form page.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

class Item;
struct ItemPreparation;
struct ViewProcessContext;

// The usage text of a dashboard control that shows a form page.
inline constexpr char kFormPageUsage[] = "formpage";

// The value as a list: a list as it is, a set scalar as its one element,
// an unset or error value as the empty list. (forms/writers/entryparts.cpp)
JuxLib::CJuxValueArray ValueList(const JuxLib::CJuxValue& value);

// Prepares each sub-item of `item` in order with `preparation`; the first
// failure ends it.
[[nodiscard]] HRESULT PrepareSubItems(Item& item, ViewProcessContext& context,
                                      const ItemPreparation& preparation);

// The hidden edit item of a list cell edited in place: a column item of
// construction kind 2 in the list's container, found again by that kind and
// the attribute definitions of the column it edits, and reused while its
// form is current.
#pragma once

#include "h/juxvalue.h"

class Item;
struct ViewProcessContext;

// (viewtree/inplace/inplaceedititem.cpp)
// The edit item of `source`'s attribute path in `container`: a child of kind
// 2 with the same attribute definitions is reused (made active, `found` and
// `known` set) when it has no form record or its form is current; one with
// an outdated form is removed and destroyed, and a new one is appended. For
// a new item the model's form pages of the context's object
// (JUX.1.1001.1.156464) are searched for an entry showing
// `attributeDefinition`: a changeable entry sets `found` and its page's
// form becomes the item's form record; another sets `known` and hands its
// page's form out through `form`. Answers the item (owned by `container`).
Item* CreateInplaceEditItem(Item& container, ViewProcessContext& context, const Item& source,
                            const JuxLib::CJuxObject& attribute_definition,
                            JuxLib::CJuxObject& form, bool& found, bool& known);

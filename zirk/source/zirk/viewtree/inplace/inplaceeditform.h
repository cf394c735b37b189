// The list views' check of the form of an in-place edit item, in the least
// form that reusing edit items needs; the list views complete it.
#pragma once

class Item;
struct ViewProcessContext;

// (viewtree/inplace/inplaceeditform.cpp)
// The form the item's form record names has changed since the item was
// made: here, the form object is gone.
bool CheckInplaceEditForm(const ViewProcessContext& context, const Item& item);

// The rules an in-place edit item takes from its attribute definition (the
// item's object), so that the cell obeys the model as the column does: the
// changeable rule, the branch expression, the visibility rule, the value
// setting and the five rules kept in the slots between them.
#pragma once

class Item;

// Replaces the nine expressions of `item` with those of its object: in this
// order JuxRef_cellchangeablerule (the changeable rule), JuxRef_changeexpression
// (the branch expression), JuxRef_cellrule3, JuxRef_cellrule4,
// JuxRef_cellrule5 (slots 3 to 5), JuxRef_cellvisiblerule (the visibility
// rule), JuxRef_cellrule6, JuxRef_controlstyle (slots 6 and 7) and
// JuxRef_controloptions (the value setting). An attribute without lines
// leaves its slot unparsed. (viewtree/inplace/inplaceitemexpressions.cpp)
void LoadInplaceItemExpressions(Item& item);

// The expressions an item takes from its attribute definition, one per
// behaviour of a form layout cell (ItemBehavior): visible
// JuxRef_cellvisibility, changeable JuxRef_cellchangeablerule, mustbedef
// JuxRef_cellrule3, validate JuxRef_cellrule4, change
// JuxRef_changeexpression, searchchange JuxRef_searchchangeexpression (the
// change of a search view), accset JuxRef_cellrule5, accsetline
// JuxRef_cellvisiblerule, weight JuxRef_cellrule6, controlstyle
// JuxRef_controlstyle, controloptions JuxRef_controloptions; each compiled
// in parse mode 2.
#pragma once

#include "h/juxvalue.h"
#include "viewtree/item/itemsetuprecord.h"

#include <array>
#include <utility>

class Item;

inline constexpr std::uint32_t kItemExpressionParseMode = 2;

// The attribute of an attribute definition that holds the expression of
// `which`.
const JuxLib::CJuxObject& DefinitionExpressionAttribute(ItemBehavior which);

// The item's expression of each behaviour it keeps, the change that of a
// search view when `search`.
using ItemExpressionSlots = std::array<std::pair<ItemBehavior, JuxLib::CJuxExpression*>, 10>;
ItemExpressionSlots ExpressionSlots(Item& item, bool search);

// Replaces the item's expressions by those of its attribute definition;
// with `keep_empty` an attribute without a line leaves the item's
// expression as it was.
void ReadAttributeExpressions(Item& item, const JuxLib::CJuxTransaction& transaction, bool search,
                              bool keep_empty);

// The expressions an item takes from its attribute definition (visible
// JuxRef_cellvisibility, changeable JuxRef_cellchangeablerule, mustbedef
// JuxRef_cellrule3, validate JuxRef_cellrule4, change JuxRef_changeexpression
// or in a search view JuxRef_searchchangeexpression, accset
// JuxRef_cellrule5, accsetline JuxRef_cellvisiblerule, weight
// JuxRef_cellrule6, controlstyle JuxRef_controlstyle, controloptions
// JuxRef_controloptions), each compiled in parse mode 2.
#pragma once

class Item;
namespace JuxLib {
class CJuxTransaction;
}

// Replaces the item's expressions by those of its attribute definition;
// with `keep_empty` an attribute without a line leaves the item's
// expression as it was.
void ReadAttributeExpressions(Item& item, const JuxLib::CJuxTransaction& transaction, bool search,
                              bool keep_empty);

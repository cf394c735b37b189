// The column items of a list item, in their least form: those its
// definition made, unchanged.
#include "viewtree/item/item.h"

HRESULT Item::PrepareColumnItems(ViewProcessContext&) { return S_OK; }

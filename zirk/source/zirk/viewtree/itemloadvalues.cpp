/*
 * Answers S_OK for every load and changes no item state.
 */
#include "viewtree/item.h"

HRESULT Item::LoadValues(ViewProcessContext&, const JuxLib::CJuxValue&) { return S_OK; }

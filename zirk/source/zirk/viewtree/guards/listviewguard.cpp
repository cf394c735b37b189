/*
 * Compares an item's text with the recorded one.
 */
#include "viewtree/guards/listviewguard.h"

#include "viewtree/item/item.h"

HRESULT CheckListViewGuard::Check(ViewProcessContext&, Item* item) {
  if (item == nullptr) return S_OK;
  return JuxLib::CJuxString::Equals(item->value, text) ? S_OK : S_FALSE;
}

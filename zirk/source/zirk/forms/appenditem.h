// AppendNewItem: a new item at the end of a page's or an item's list, or
// nothing at all: an item that cannot be allocated, or a list that cannot
// grow, leaves no null item and no orphan behind.
//
//   Item* item = AppendNewItem<Item>(page.items, 2, 0);
//   if (item == nullptr) return E_OUTOFMEMORY;
#pragma once

#include "viewtree/item/itemcontainer.h"

// A T constructed from `arguments` at the end of `list`, which owns it;
// null out of memory.
template <class T, class... Arguments>
T* AppendNewItem(ItemContainer& list, Arguments... arguments) {
  T* item = new T(arguments...);
  if (item == nullptr) return nullptr;
  if (!list.Append(item)) {
    delete item;
    return nullptr;
  }
  return item;
}

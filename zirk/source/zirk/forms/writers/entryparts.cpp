/*
 * Turns an item's value into a list its writers can walk, dropping a failed Assign instead of
 * reporting it, and hands the item's children to PrepareChildren, whose result goes back to the
 * caller.
 */
#include "forms/writers/entryparts.h"

#include "h/droppedresult.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempreparation.h"
#include "viewtree/lists/pagetree.h"

JuxLib::CJuxValueArray ValueList(const JuxLib::CJuxValue& value) {
  if (value.IsArray()) {
    JuxLib::CJuxValueArray list;
    DropResult("taking the value list", list.Assign(value));
    return list;
  }
  if (!JuxLib::HasValue(value)) return JuxLib::CJuxValueArray();
  return JuxLib::CJuxValueArray::FromValue(value);
}

HRESULT PrepareSubItems(Item& item, ViewProcessContext& context,
                        const ItemPreparation& preparation) {
  return PrepareChildren(item.children, context, preparation, false, ChildPreparation{});
}

// ItemContainer: the child items of a container item or of a page, in
// definition order, owned. Its cursor is the last child chosen; its count
// stands for the number of children that take input unless the container
// tracks its items, when they are counted.
//
// A child is focusable when its value kind is unset, 1 or 4, it is active,
// not excluded, and not hidden by its control entry.
#pragma once

#include "h/linkedlist.h"

#include <cstdint>

class Item;
struct ItemPreparation;
struct ViewProcessContext;

// (viewtree/item/itemcontainer.cpp)
bool IsFocusable(const Item& item);

class ItemContainer : public WytGuiBase::PtrStore<Item> {
 public:
  // Both out of line, where an item is complete.
  ItemContainer();
  ~ItemContainer();
  ItemContainer(const ItemContainer&) = delete;
  ItemContainer& operator=(const ItemContainer&) = delete;

  // The first focusable child, the cursor unchanged. Without one the first
  // child, which becomes the cursor (null for an empty container).
  Item* GetFocusItem();
  // The focusable children, or the count when the container does not
  // track its items.
  std::uint32_t CountActiveItems() const;
  // The one focusable child; null when there is none or more than one.
  Item* FindOnlyActiveItem() const;
  // The focusable child nearest the head; null when none.
  Item* FindFirstActiveItem() const;
  // The child at the position of the count (from 1), which becomes the
  // cursor; null, and no cursor, for an empty container.
  Item* SelectAtCount();

  bool tracks_items = true;
};

// The `n`-th child (from 0) that counts after it was prepared with
// `preparation`: visible by definition and shown, not excluded and not
// hidden by its control entry. Null when fewer count or a preparation fails.
Item* FindNthActiveItem(ViewProcessContext& context, ItemContainer& container, std::uint32_t n,
                        const ItemPreparation& preparation);

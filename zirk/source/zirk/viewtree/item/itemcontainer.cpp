#include "viewtree/item/itemcontainer.h"

#include "viewtree/item/item.h"
#include "viewtree/item/itempreparation.h"

namespace {

// Value kinds 1 and 4, or none, take input.
bool HasInputValueKind(const Item& item) {
  return item.value_kind == 0 || item.value_kind == 1 || item.value_kind == 4;
}

bool IsHiddenByControlEntry(const Item& item) {
  return item.control_entry_present && item.control_entry_hidden;
}

}  // namespace

ItemContainer::ItemContainer() = default;
ItemContainer::~ItemContainer() { DeleteOwned(); }

bool IsFocusable(const Item& item) {
  return HasInputValueKind(item) && item.active && !item.excluded && !IsHiddenByControlEntry(item);
}

bool Item::IsShownValueItem() const {
  return HasInputValueKind(*this) && active && !excluded && !IsDoublySuppressed();
}

Item* ItemContainer::FindFirstActiveItem() const {
  for (auto* node = GetHead(); node != nullptr; node = node->next) {
    if (IsFocusable(*node->element)) return node->element;
  }
  return nullptr;
}

Item* ItemContainer::GetFocusItem() {
  if (Item* item = FindFirstActiveItem()) return item;
  SetCursor(GetHead());
  return GetHead() != nullptr ? GetHead()->element : nullptr;
}

Item* ItemContainer::SelectAtCount() {
  auto* node = GetHead();
  for (std::uint32_t position = 1; node != nullptr && position < GetCount(); ++position) {
    node = node->next;
  }
  SetCursor(node);
  return node != nullptr ? node->element : nullptr;
}

std::uint32_t ItemContainer::CountActiveItems() const {
  if (!tracks_items) return GetCount();
  std::uint32_t count = 0;
  for (auto* node = GetHead(); node != nullptr; node = node->next) {
    if (IsFocusable(*node->element)) ++count;
  }
  return count;
}

Item* ItemContainer::FindOnlyActiveItem() const {
  Item* only = nullptr;
  for (auto* node = GetHead(); node != nullptr; node = node->next) {
    if (!IsFocusable(*node->element)) continue;
    if (only != nullptr) return nullptr;
    only = node->element;
  }
  return only;
}

Item* FindNthActiveItem(ViewProcessContext& context, ItemContainer& container, std::uint32_t n,
                        const ItemPreparation& preparation) {
  std::uint32_t counted = 0;
  for (auto* node = container.GetHead(); node != nullptr; node = node->next) {
    Item& child = *node->element;
    if (FAILED(child.PrepareItem(context, preparation, false))) return nullptr;
    const bool counts =
        child.defined_visible && child.shown && !child.excluded && !IsHiddenByControlEntry(child);
    if (counts && counted++ == n) return &child;
  }
  return nullptr;
}

#include "h/juxrefs.h"
#include "viewtree/item/item.h"
#include "viewtree/tree/appview.h"

namespace {

bool ShowsObjectOrAggregate(const Item& item) {
  return item.definition.HasClass(*JuxRef_ObjectAttribute()).ToBoolean() ||
         item.definition.HasClass(*JuxRef_AggregateAttribute()).ToBoolean();
}

}  // namespace

Item* AppView::SelectCurrentItem(ItemContainer* container, bool require_writable,
                                 bool allow_first) const {
  if (container == nullptr) return nullptr;
  if (container->CountActiveItems() == 1) {
    Item* focus = container->GetFocusItem();
    if (focus == nullptr || !require_writable) return focus;
    return focus->IsWritable() && focus->multiple && ShowsObjectOrAggregate(*focus) ? focus
                                                                                    : nullptr;
  }
  if ((options & kOnlyActiveItemFocus) == 0) return nullptr;
  if (!allow_first) return container->FindOnlyActiveItem();
  if (Item* first = container->FindFirstActiveItem()) return first;
  return container->SelectAtCount();
}

// The items of a page written through their controls. Least form until the
// form writers are built: the page writes no frame, grid or entry of its
// own; each item that takes part gets the next index below the context's
// index path and writes the value of its attribute on the page's object.
#include "language/expressions/expressiontext.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempreparation.h"
#include "viewtree/item/scopeoperations.h"
#include "viewtree/tree/page.h"

#include <algorithm>

namespace {

using JuxLib::CJuxValue;

// Included and not excluded from the request: the item takes an index
// whether it is shown or not.
bool TakesPart(const Item& item) { return item.active && !item.excluded; }

HRESULT PrepareItems(ItemContainer& items, ViewProcessContext& context,
                     const ItemPreparation& preparation) {
  for (auto* node = items.GetHead(); node != nullptr; node = node->next) {
    const HRESULT hr = node->element->PrepareItem(context, preparation, false);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

// The call's object; an application started without one shows the object
// it was called on, the context object of the calling step's scope.
CJuxValue PageObject(const ViewProcessContext& context) {
  if (JuxLib::HasValue(context.object)) return context.object;
  return GetContextObject(context.variables);
}

HRESULT WriteShownValue(Item& item, ViewProcessContext& context, const CJuxValue& object) {
  if (!item.shown) return S_OK;
  CJuxValue value;
  // A value that cannot be loaded leaves the item's entry without a value.
  if (FAILED(item.LoadAttributeForObject(context, object, &value, CJuxValue(), 0))) {
    return S_OK;
  }
  return item.WriteValue(context, 0, value, false, nullptr);
}

}  // namespace

HRESULT Item::WriteControl(Page& page, ViewProcessContext& context, VCFlatViewWriter&, bool edit,
                           bool context_kind, Item*) {
  ItemPreparation preparation;
  preparation.check = true;
  preparation.inline_edit = edit;
  preparation.edit = edit;
  preparation.restrict = context_kind;
  HRESULT result = PrepareItems(page.items, context, preparation);
  const CJuxValue object = PageObject(context);
  const std::uint32_t depth = context.index_count;
  std::uint32_t index = 0;
  for (auto* node = page.items.GetHead(); node != nullptr && SUCCEEDED(result); node = node->next) {
    Item& item = *node->element;
    if (!TakesPart(item)) continue;
    result = PushPathIndex(context, depth, index++, &item);
    if (SUCCEEDED(result)) result = WriteShownValue(item, context, object);
  }
  context.index_count = std::min(context.index_count, depth);
  return result;
}

// The preparation steps of a list in their least forms: the display view as
// set, the item's column items in order.
#include "h/enginetelemetry.h"
#include "lists/context/valuelistcontext.h"
#include "viewtree/item/item.h"
#include "viewtree/tree/columnitem.h"

#include <utility>
#include <vector>

namespace {

// The children of `item` that are column items, in order, at most
// ValueListContext::kMaxColumns.
std::vector<ColumnItem*> ColumnItemsOf(Item& item) {
  std::vector<ColumnItem*> found;
  for (auto* node = item.children.GetHead();
       node != nullptr && found.size() < ValueListContext::kMaxColumns; node = node->next) {
    if (node->element->construction_kind == Item::kColumnKind) {
      found.push_back(static_cast<ColumnItem*>(node->element));
    }
  }
  return found;
}

}  // namespace

HRESULT ValueListContext::PrepareDisplayView(ViewProcessContext&) {
  TimedEvent timed = TimeEngineOperation<kEventValueListContextPrepareDisplayView>();
  timed.Begin();
  return S_OK;
}

HRESULT ValueListContext::PrepareColumns(ViewProcessContext& view_context) {
  TimedEvent timed = TimeEngineOperation<kEventValueListContextPrepareColumns>();
  timed.Begin();
  if (item != nullptr) {
    if (const HRESULT prepared = item->PrepareColumnItems(view_context); FAILED(prepared)) {
      return prepared;
    }
    std::vector<ColumnItem*> found = ColumnItemsOf(*item);
    // A context filled by hand for an item without column items keeps its
    // columns.
    if (!found.empty()) columns = std::move(found);
  }
  column_count = static_cast<std::uint32_t>(columns.size());
  return S_OK;
}

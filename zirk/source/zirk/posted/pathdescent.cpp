#include "posted/pathdescent.h"

#include "h/juxvaluearray.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/viewresult.h"
#include "viewcache/zoomstate.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itemcontainer.h"

JuxLib::CJuxDictionary RequestDictionary(const ViewProcessContext& context) {
  return JuxLib::CJuxDictionary::FromValue(context.variables);
}

bool PathEntry(const ViewResult& result, std::uint32_t position, std::uint32_t& entry) {
  const JuxLib::CJuxValueArray path = JuxLib::CJuxValueArray::FromValue(result.branch_index);
  if (position >= path.GetCount()) return false;
  entry = static_cast<std::uint32_t>(path[position].ToInteger());
  return true;
}

HRESULT ConsumeZoomEntry(const ViewProcessContext& context) {
  if (context.zoom == nullptr) return S_OK;
  std::uint32_t entry = 0;
  return ReadZoomEntry(context.zoom, entry) ? S_OK : E_FAIL;
}

HRESULT FindWantedItem(ViewProcessContext& context, ItemContainer& items, std::uint32_t wanted,
                       const ItemPreparation& preparation, Item*& target) {
  target = nullptr;
  std::uint32_t counted = 0;
  for (auto* node = items.GetHead(); node != nullptr; node = node->next) {
    Item& item = *node->element;
    if (item.excluded || item.IsDoublySuppressed()) continue;
    if (const HRESULT prepared = item.PrepareItem(context, preparation, false); FAILED(prepared)) {
      return prepared;
    }
    const bool counts = item.active && item.defined_visible && item.shown &&
                        !(item.control_entry_present && item.control_entry_hidden);
    if (counts && counted++ == wanted && target == nullptr) target = &item;
  }
  return S_OK;
}

HRESULT FindChildOnPath(ViewProcessContext& context, Item& item, const ViewResult& result,
                        std::uint32_t& position, const ItemPreparation& preparation,
                        PathChild& child) {
  child = PathChild();
  if (!item.query) ++position;
  child.path_ended = !PathEntry(result, position, child.number);
  if (child.path_ended) return S_OK;
  return FindWantedItem(context, item.children, child.number, preparation, child.item);
}

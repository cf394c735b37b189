#include "h/droppedresult.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/zoomstate.h"

#include <utility>

namespace {

bool HoldsEntries(const JuxLib::CJuxValue& list) { return list.GetValueCount() > 0; }

// The row count and the row shown of the innermost zoom level; 0 and 0
// without one.
std::pair<std::int64_t, std::int64_t> ZoomRows(const ViewProcessContext& context) {
  std::int64_t count = 0;
  std::int64_t index = 0;
  DropResult("reading the zoom rows", GetZoomRowState(context.variables, count, index, nullptr));
  return {count, index};
}

}  // namespace

bool ViewProcessContext::HasZoomTargets() const {
  return HoldsEntries(zoom_path) && HoldsEntries(zoom_list);
}

bool ViewProcessContext::HasNextZoomEntry() const {
  const auto [count, index] = ZoomRows(*this);
  return count > 0 && index < count - 1;
}

bool ViewProcessContext::HasPreviousZoomEntry() const {
  const auto [count, index] = ZoomRows(*this);
  return count > 0 && index > 0;
}

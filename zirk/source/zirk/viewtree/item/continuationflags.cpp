#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"

namespace {

// List flag bit 3: the item reports whether its list continues.
constexpr std::uint32_t kReportsContinuation = 0x8;

// The request addresses a zoom row that is not read to its end.
bool ZoomRowLeft(const ViewProcessContext& context) {
  return context.zoom_row != nullptr && context.zoom_row_index < context.zoom_row_count;
}

}  // namespace

bool Item::GetContinuationFlags(const ViewProcessContext& context, bool* more, bool* stored) const {
  const bool zoom_target_set = JuxLib::HasValue(context.zoom_target);
  *more = property1 || (ZoomRowLeft(context) && !zoom_target_set);
  *stored = stored_continuation;
  if ((list_flags & kReportsContinuation) == 0) return false;
  return (stored_continuation && !ZoomRowLeft(context)) || (continuation_option && zoom_target_set);
}

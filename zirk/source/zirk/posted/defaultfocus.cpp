#include "posted/defaultfocus.h"

#include "posted/postedanswer.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itemcontainer.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/page.h"

#include <cstdint>
#include <string>

namespace {

bool QualifiesAsFocus(const Item& item) { return IsFocusable(item) && item.IsWritable(); }

// The focus item as the container names it, without moving its cursor.
const Item* FocusItemOf(const ItemContainer& items) {
  if (const Item* item = items.FindFirstActiveItem()) return item;
  return items.GetHead() != nullptr ? items.GetHead()->element : nullptr;
}

// The position of the first child that qualifies, else of the last one.
std::uint32_t FocusPosition(const ItemContainer& items) {
  std::uint32_t position = 0;
  for (auto* node = items.GetHead(); node != nullptr; node = node->next, ++position) {
    if (QualifiesAsFocus(*node->element)) return position;
  }
  return position - 1;
}

}  // namespace

void FillDefaultFocus(const ViewProcessContext& context, PostedAnswer& answer) {
  const AppView* view = context.app_view;
  if (view == nullptr || context.zoom != nullptr || !answer.focus.empty() ||
      !answer.command.empty() || !JuxLib::HasValue(view->current_page)) {
    return;
  }
  std::int64_t index = 0;
  for (auto* node = view->pages.GetHead(); node != nullptr; node = node->next, ++index) {
    const Page& page = *node->element;
    if (page.page_object != view->current_page) continue;
    const Item* focus = FocusItemOf(page.items);
    if (focus == nullptr || !focus->IsWritable()) return;
    answer.focus = std::to_string(index) + "_" + std::to_string(FocusPosition(page.items));
    return;
  }
}

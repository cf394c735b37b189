/*
 * Decides which object a view's tasks act on and whether it may be changed, then passes both to
 * InvokeWriteTasks together with the view's tasks.
 */
#include "generation/pipeline/taskpane.h"

#include "generation/pagesupport/taskwritercalls.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempredicates.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/page.h"

namespace {

// Every page of the view is written at once: no page is the open one.
constexpr std::uint32_t kAllPagesAtOnce = 0x20;

}  // namespace

HRESULT WriteTaskPane(AppView& view, ViewProcessContext& context, Page* open_page,
                      const JuxLib::CJuxValueArray& extra_tasks, bool write, bool edit) {
  const bool has_tasks = view.task_values.GetCount() > 0 || JuxLib::HasValue(view.task_value);
  if (!has_tasks || !write) return S_OK;
  JuxLib::CJuxValue task_object;
  bool changeable = edit;
  // Under option 0x20 an open page counts as none, so `edit` decides.
  if (open_page != nullptr && (view.options & kAllPagesAtOnce) == 0) {
    if (const Item* item = view.SelectCurrentItem(&open_page->items, true, false)) {
      task_object = item->object;
      // The item's answer replaces `edit` instead of adding to it: a changeable item without
      // prefixed control ids gives true even when `edit` is false.
      changeable = item->IsChangeable(context) && !IsControlIdPrefixed(context);
    }
  }
  return InvokeWriteTasks(view.task, context, view.task_values, view.task_value, changeable,
                          context.first_flag != 0, task_object, extra_tasks);
}

// Whether a page has something to show.
#include "h/enginetelemetry.h"
#include "language/texts/attributevalue.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempreparation.h"
#include "viewtree/tree/page.h"

using JuxLib::CJuxValue;

namespace {

bool IsShownValue(const Item& item) {
  return item.defined_visible && item.shown && item.IsShownValueItem();
}

// The item's value differs between two neighbours of the compared objects,
// or leads to a value for one of them only.
bool DiffersBetweenComparedObjects(const ViewProcessContext& context, const Item& item) {
  const JuxLib::CJuxValueArray& objects = context.compared_objects;
  CJuxValue previous;
  HRESULT previous_status = S_OK;
  for (std::uint32_t i = 0; i < objects.GetCount(); ++i) {
    CJuxValue value;
    const HRESULT status =
        LoadValueAtPath(item.attribute_path, context.transaction, objects[i], value);
    // Only neighbours are compared, so three objects need two comparisons and the first has none.
    // A different status counts as a difference even before the values are looked at.
    if (i > 0 &&
        (status != previous_status || !item.ValuesEqual(context.transaction, previous, value))) {
      return true;
    }
    previous = value;
    previous_status = status;
  }
  return false;
}

}  // namespace

HRESULT Page::CheckVisible(ViewProcessContext& context, bool prepare_a, bool prepare_b,
                           bool prepare_all, bool evaluate_only) {
  TimedEvent timed = TimeEngineOperation<kEventPageCheckVisible>();
  timed.Begin();
  // The page's condition was decided earlier; if it is not met, no item is prepared.
  if (!result) return S_FALSE;
  // Stays 0 on other pages, so compared objects in the context do not affect them.
  const std::uint32_t compared =
      (options & kComparisonPage) != 0 ? context.compared_objects.GetCount() : 0;
  const bool zoom_failures =
      (options & kZoomFailures) != 0 && JuxLib::HasValue(context.zoom_attribute);
  const ItemPreparation preparation{
      .check = !construction, .inline_edit = prepare_a, .edit = prepare_a, .restrict = prepare_b};
  HRESULT answer = S_FALSE;
  for (auto* node = items.GetHead(); node != nullptr; node = node->next) {
    Item& item = *node->element;
    // Skipped before preparation, so such an item is left unprepared even with prepare_all.
    if (item.excluded || item.IsDoublySuppressed()) continue;
    const HRESULT prepared = evaluate_only ? item.PrepareItemEvalOnly(context, preparation, false)
                                           : item.PrepareItem(context, preparation, false);
    // A failed preparation ends the check only in this mode. Otherwise the item is still judged by
    // its flags.
    if (zoom_failures && FAILED(prepared)) return prepared;
    // Once the answer is S_OK, the remaining items are only prepared.
    if (answer != S_FALSE || !IsShownValue(item)) continue;
    if (compared >= 2) {
      // Agreeing values leave nothing to compare on this item.
      if (DiffersBetweenComparedObjects(context, item)) return S_OK;
      // A later item may still differ: equal page counts followed by different titles give S_OK at
      // the second item.
      continue;
    }
    answer = S_OK;
    if (!prepare_all) return answer;
  }
  return answer;
}

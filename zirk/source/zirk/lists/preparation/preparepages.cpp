// The preparation of an application view for a request: its position
// state cleared, the zoom target read, the control containers of its areas
// prepared (the page document, then the portal or the flat view and the
// task pane), and its properties evaluated again.
#include "viewtree/openpage/preparepages.h"

#include "h/droppedresult.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/evaluation/viewhint.h"
#include "viewtree/lists/pagetree.h"
#include "viewtree/setup/itemproperty.h"
#include "viewtree/tree/appview.h"

namespace {

// The view's option bit 7: the view zooms into an attribute.
constexpr std::uint32_t kZoomOption = 0x80;

// The area trees in their order; the first failure stops the rest.
HRESULT PrepareAreaTrees(AppView& view, ViewProcessContext& context, bool output) {
  HRESULT result = PreparePageTree(view.document, context, output, 1);
  if (FAILED(result)) return result;
  if (view.portal) return PreparePageTree(view.portal_writer, context, output, 1);
  result = PreparePageTree(view.flat_view, context, output, 1);
  if (SUCCEEDED(result) && view.task_values.GetCount() != 0) {
    result = PreparePageTree(view.task, context, output, 1);
  }
  return result;
}

// Each property entry of the view is evaluated again and applied; the
// first failure ends the walk.
HRESULT ApplyViewProperties(AppView& view, ViewProcessContext& context) {
  for (auto* node = view.properties.GetHead(); node != nullptr; node = node->next) {
    ItemProperty& entry = *node->element;
    HRESULT result = EvaluatePropertyHint(entry, context, view.object, nullptr);
    if (SUCCEEDED(result)) result = ApplyPageProperty(view, entry);
    if (FAILED(result)) return result;
  }
  return S_OK;
}

}  // namespace

HRESULT PreparePages(AppView& view, ViewProcessContext& context, bool for_page) {
  view.ResetPosition();
  if (view.unique_attributes) view.shown_attributes.Clear();
  HRESULT result = S_OK;
  if ((view.options & kZoomOption) != 0) result = context.ReadZoomTarget();
  // An area whose control cannot be made keeps the failure in its state:
  // the writer that uses the area later answers it, and a view whose areas
  // are not written (a posted view, a portal switch without portal) does
  // not fail for them.
  if (SUCCEEDED(result)) {
    DropResult("preparing the view's areas", PrepareAreaTrees(view, context, for_page));
  }
  if (SUCCEEDED(result)) result = ApplyViewProperties(view, context);
  return result;
}

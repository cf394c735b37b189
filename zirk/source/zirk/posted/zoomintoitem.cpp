/*
 * Follows the index path of a view result from a page down to the item it names and asks that
 * item's control for the application to open there. ZoomIntoItem prepares the pages and picks one,
 * ZoomPage finds the first item, ZoomItem goes down a level per path entry, and ZoomAtTarget asks
 * the control and, if an application came back, puts the item's value into the request. The steps
 * share one ZoomWalk and add to the context's path indices as they descend, so they have to run in
 * that order. A path that names no page or no first item ends in S_OK with no control asked.
 */
#include "posted/zoomintoitem.h"

#include "generation/pipeline/pagelists.h"
#include "h/engineerror.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "posted/containercalls.h"
#include "posted/pathdescent.h"
#include "posted/uipathscope.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/viewresult.h"
#include "viewcache/zoomstate.h"
#include "viewtree/evaluation/attributepathguard.h"
#include "viewtree/evaluation/uipathattributes.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempreparation.h"
#include "viewtree/item/scopeoperations.h"
#include "viewtree/openpage/preparepages.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/page.h"

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// Holds references to ZoomIntoItem's arguments, so it must not outlive that call. `application` is
// where the control's answer is written.
struct ZoomWalk {
  ViewProcessContext& context;
  const ViewResult& result;
  CJuxValue& application;
  ItemPreparation preparation;
};

// The control the zoom asks: a container's flat or list view, else the
// item's own.
HRESULT AskControl(ZoomWalk& walk, Item& item) {
  const CJuxDictionary request = RequestDictionary(walk.context);
  const CJuxValue& branch_value = walk.result.branch_value;
  // An item with children counts as a container only without a template; with one, its own control
  // is asked, by the same test that makes ZoomItem stop there.
  if (item.children.GetCount() > 0 && item.template_text.IsEmpty()) {
    const VC& container = item.multiple ? static_cast<const VC&>(item.list_view) : item.flat_view;
    return CallContainerDefault(container, request, branch_value, walk.application);
  }
  // The query path has to be in the request before the control is called, and a failure to set it
  // ends the zoom without the call.
  if (item.query) {
    const CJuxValue path = JuxLib::CJuxString::FromCStr(item.reference_path.GetChars());
    if (const HRESULT set =
            RequestDictionary(walk.context)
                .SetEntry("sys_branchquerypath", CJuxValueArray::FromValues(&path, 1));
        FAILED(set)) {
      return set;
    }
  }
  return CallContainerDefault(item.control_writer, request, branch_value, walk.application);
}

// The item's value, its backup and the trigger handed to the application.
HRESULT HandValueOn(ZoomWalk& walk, Item& item) {
  // Each step runs only if the ones before it succeeded, and the first failure is answered.
  // Entries set before a failure stay in the request.
  ViewProcessContext& context = walk.context;
  CJuxValue value;
  HRESULT status = item.LoadAttribute(context, value, nullptr, context.object, true, false);
  CJuxValueArray definitions, indices, flags;
  if (SUCCEEDED(status)) {
    status = GetAttributePathFromUIPath(context.transaction, walk.result.branch_attributes,
                                        walk.result.branch_index, definitions, indices, flags);
  }
  // The backup gathers the value with the object, attributes and indices it was read from. It goes
  // into the request as one dictionary, beside the value itself under "sys_value".
  CJuxDictionary backup = JuxLib::CJuxRuntime::CreateDictionary();
  if (SUCCEEDED(status)) {
    status = backup.SetEntry("sys_branchvalue", CJuxValueArray::FromValue(value));
  }
  if (SUCCEEDED(status))
    status = backup.SetEntry("sys_object", CJuxValueArray::FromValues(&context.object, 1));
  if (SUCCEEDED(status)) status = backup.SetEntry("sys_branchattr", definitions);
  if (SUCCEEDED(status)) status = backup.SetEntry("sys_branchindex", indices);
  CJuxDictionary request = RequestDictionary(context);
  const CJuxValue yes = JuxLib::CJuxBoolean::FromBool(true);
  if (SUCCEEDED(status)) status = request.SetEntry("sys_value", value);
  if (SUCCEEDED(status))
    status = request.SetEntry("sys_valuebackup", CJuxValueArray::FromValues(&backup, 1));
  if (SUCCEEDED(status)) {
    status = request.SetEntry("sys_valuetrigger", CJuxValueArray::FromValues(&yes, 1));
  }
  return status;
}

HRESULT ZoomAtTarget(ZoomWalk& walk, Item& item) {
  item.ResetPosition();
  const UiPathScope path(walk.context, walk.result);
  HRESULT status = S_OK;
  {
    AttributePathGuard guard;
    status = SetAttributePathVariables(guard, walk.context, item);
    if (SUCCEEDED(status)) status = AskControl(walk, item);
  }
  if (SUCCEEDED(status) && JuxLib::HasValue(walk.application)) status = HandValueOn(walk, item);
  return status;
}

// Goes one level down per call. With the path 0, 2, 1 ZoomPage uses the 0; at position 1 the row
// is 2, the following entry 1 is pushed as well, and the call for the child goes on at position 2.
HRESULT ZoomItem(ZoomWalk& walk, Item& item, std::uint32_t position) {
  if (item.children.GetCount() == 0 || !item.template_text.IsEmpty()) {
    return ZoomAtTarget(walk, item);
  }
  std::uint32_t row = 0;
  PathEntry(walk.result, position, row);
  PathChild found;
  const HRESULT result =
      FindChildOnPath(walk.context, item, walk.result, position, walk.preparation, found);
  if (FAILED(result)) return result;
  // A path that ends here, or a child that is not found, is no failure: the deepest item reached
  // becomes the target.
  if (found.path_ended || found.item == nullptr) return ZoomAtTarget(walk, item);
  // The slot is lent the address of a local, which works because the deeper calls run inside this
  // frame. `lent` is declared after `row` and so is destroyed before it.
  const Lend<std::uint32_t> lent(item.index_slot, &row);
  ViewProcessContext& context = walk.context;
  if (const HRESULT pushed = PushPathIndex(context, context.index_count, found.number, found.item);
      FAILED(pushed)) {
    return pushed;
  }
  std::uint32_t entry = 0;
  ReadZoomEntry(context.zoom, entry);
  if (std::uint32_t next = 0; PathEntry(walk.result, position + 1, next)) {
    if (const HRESULT pushed = PushPathIndex(context, context.index_count, next, found.item);
        FAILED(pushed)) {
      return pushed;
    }
  }
  return ZoomItem(walk, *found.item, position + 1);
}

HRESULT ZoomPage(ZoomWalk& walk, Page& page) {
  if (!walk.result.queued) {
    if (const HRESULT consumed = ConsumeZoomEntry(walk.context); FAILED(consumed)) return consumed;
  }
  std::uint32_t wanted = 0;
  if (!PathEntry(walk.result, 0, wanted)) return S_OK;
  Item* target = nullptr;
  // A missing item returns the search's own success code, with the application left as it was.
  if (const HRESULT found =
          FindWantedItem(walk.context, page.items, wanted, walk.preparation, target);
      FAILED(found) || target == nullptr) {
    return found;
  }
  ViewProcessContext& context = walk.context;
  if (const HRESULT pushed = PushPathIndex(context, context.index_count, wanted, target);
      FAILED(pushed)) {
    return pushed;
  }
  return ZoomItem(walk, *target, 1);
}

}  // namespace

HRESULT ZoomIntoItem(AppView& view, ViewProcessContext& context, const ViewResult& result,
                     CJuxValue& application) {
  // The caller's app view and index count are kept here, since the walk replaces the one and
  // raises the other and can return at many points.
  const Kept<AppView*> current(context.app_view);
  context.app_view = &view;
  const Kept<std::uint32_t> depth(context.index_count);
  ZoomWalk walk{context, result, application, {}};
  walk.preparation.inline_edit = true;
  walk.preparation.edit = true;
  HRESULT status = PreparePages(view, context, false);
  if (FAILED(status)) return status;
  // Tested after the pages are prepared; a context without a zoom record passes.
  if (context.zoom != nullptr && context.zoom->zoom_number == ZoomRecord::kNoZoom) {
    return ReportEngineErrorText("Cannot get zoom page");
  }
  // With no indices there is no item to look for, and the view's document is asked instead.
  if (CJuxValueArray::FromValue(result.branch_index).GetCount() == 0) {
    return CallContainerDefault(view.document, RequestDictionary(context), result.branch_value,
                                application);
  }
  const std::int64_t index = result.branch_page.ToInteger();
  Page* page = PageAt(view, index);
  if (page == nullptr) return S_OK;
  // The page's index goes first and without an item; the item indices are pushed after it.
  status = PushPathIndex(context, context.index_count, static_cast<std::uint32_t>(index), nullptr);
  if (SUCCEEDED(status)) status = ZoomPage(walk, *page);
  return status;
}

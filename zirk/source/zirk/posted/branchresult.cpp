#include "posted/branchresult.h"

#include "generation/pipeline/pagelists.h"
#include "h/engineerror.h"
#include "h/juxequal.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "language/expressions/parsedexpression.h"
#include "posted/changeexpression.h"
#include "posted/pathdescent.h"
#include "posted/uipathscope.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/viewresult.h"
#include "viewcache/zoomstate.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempreparation.h"
#include "viewtree/openpage/preparepages.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/page.h"

#include <utility>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

std::uint32_t DroppedPathEntries(std::uint32_t position) { return position < 2 ? 0 : position - 2; }

namespace {

struct BranchWalk {
  ViewProcessContext& context;
  const ViewResult& result;
  ItemPreparation preparation;
};

// The first `count` entries of a list left out.
CJuxValue DropFirst(const CJuxValue& list, std::uint32_t count) {
  const CJuxValueArray entries = CJuxValueArray::FromValue(list);
  CJuxValueArray rest;
  for (std::uint32_t i = count; i < entries.GetCount(); ++i) {
    if (FAILED(rest.Append(entries[i]))) return CJuxValueArray();
  }
  return rest;
}

// Reads and removes `name` of the request dictionary, else of the scope.
CJuxValue TakeTrigger(const ViewProcessContext& context) {
  for (const CJuxValue* dictionary : {&context.variables, &context.scope}) {
    CJuxDictionary entries = CJuxDictionary::FromValue(*dictionary);
    if (!entries.TestEntry("sys_valuetrigger")) continue;
    const CJuxValue trigger = entries.GetEntryValue("sys_valuetrigger");
    if (FAILED(entries.ClearEntry("sys_valuetrigger"))) return CJuxValue();
    return trigger;
  }
  return CJuxValue();
}

// Layout bit: the item's control decides how it is written.
constexpr std::uint32_t kLayoutControlDecides = 0x4;

// The item was prepared to edit its value, as an input of the page or
// through the control its layout is left to, which the preparation writes
// in view mode and which draws its input itself (an object reference field
// with its browse branch).
bool IsEditing(const Item& item) {
  if (!item.edit) return false;
  if (item.prepared_mode == Item::kEditMode || item.prepared_mode == Item::kMandatoryListMode) {
    return true;
  }
  return item.prepared_mode == Item::kViewMode && (item.layout_word & kLayoutControlDecides) != 0;
}

// The returned value differs from the backup the zoom took, and the item
// may take it.
bool TakesReturnedValue(const ViewProcessContext& context, const Item& item,
                        const CJuxValue& returned) {
  CJuxValue backup_value;
  CJuxValue old_value;
  if (SUCCEEDED(context.GetVariable("sys_valuebackup", &backup_value))) {
    old_value = CJuxDictionary::FromValue(backup_value.Scalar()).GetEntry("sys_branchvalue");
  }
  if (JuxLib::IsEmptyValue(old_value) && JuxLib::IsEmptyValue(returned)) return false;
  return !JuxLib::KernelValuesEqual(old_value, returned, context.transaction) && !item.query &&
         IsEditing(item);
}

// Stores the returned value along the result's path; below a container the
// path is cut to what lies under it.
HRESULT StoreReturnedValue(BranchWalk& walk, Item& item, std::uint32_t position,
                           const CJuxValue& container, bool& changed) {
  ViewResult path;
  path.code = walk.result.code;
  path.branch_attributes = walk.result.branch_attributes;
  path.branch_index = walk.result.branch_index;
  if (JuxLib::HasValue(container)) {
    const std::uint32_t dropped = DroppedPathEntries(position);
    path.branch_attributes = DropFirst(path.branch_attributes, dropped);
    path.branch_index = DropFirst(path.branch_index, dropped);
  }
  const UiPathScope scope(walk.context, path);
  return item.StoreBranchValue(walk.context, walk.result.value, container, CJuxValue(), changed,
                               false);
}

// A search field's sub-search ended: the kernel puts back the query the
// search started from, for the attribute the zoom backed up.
HRESULT RestoreSubSearch(const ViewProcessContext& context) {
  CJuxValue backup_value;
  if (FAILED(context.GetVariable("sys_valuebackup", &backup_value))) return S_OK;
  const JuxLib::CJuxObject attribute = JuxLib::CJuxObject::FromValue(
      CJuxDictionary::FromValue(backup_value.Scalar()).GetEntryValue("sys_branchattr"));
  if (!JuxLib::HasValue(attribute)) return S_OK;
  const CJuxDictionary scope = CJuxDictionary::FromValue(context.scope);
  return ObjectCallAction_RestoreSubSearch(
             JuxLib::CJuxRuntime::GetCurrentUser(), context.transaction,
             ObjectGetString_searchtext(attribute, context.transaction),
             scope.GetEntry("subsearchrestore_query"), scope.GetEntry("sys_query"))
      .GetStatus();
}

HRESULT ApplyAtTarget(BranchWalk& walk, Item& item, std::uint32_t position,
                      const CJuxValue& container) {
  const CJuxValue trigger = TakeTrigger(walk.context);
  bool changed = false;
  HRESULT status = S_OK;
  if (walk.result.code.ToInteger() == kCommandOpenObject) {
    const CJuxValueArray ui_path = CJuxValueArray::FromValue(walk.result.branch_attributes);
    const CJuxValue name =
        ui_path.GetCount() > 0
            ? CJuxValue(AggregateGetString_itemname(JuxLib::CJuxAggregate::FromValue(ui_path[0])))
            : CJuxValue();
    status =
        item.StoreBranchValue(walk.context, walk.result.value, container, name, changed, false);
  } else if (!JuxLib::IsEmptyValue(walk.result.value)) {
    if (TakesReturnedValue(walk.context, item, walk.result.value)) {
      status = StoreReturnedValue(walk, item, position, container, changed);
    }
    CJuxDictionary request = CJuxDictionary::FromValue(walk.context.variables);
    if (SUCCEEDED(status) && request.TestEntry("sys_value")) {
      status = request.ClearEntry("sys_value");
    }
  }
  if (SUCCEEDED(status) && IsParsed(item.branch_expression)) {
    if (item.query) status = RestoreSubSearch(walk.context);
    if (SUCCEEDED(status)) {
      status = RunChangeExpression(walk.context, item, walk.result, changed,
                                   JuxLib::HasValue(trigger) && trigger.ToBoolean());
    }
  }
  if (SUCCEEDED(status) && item.query) {
    const CJuxValue query = CJuxDictionary::FromValue(walk.context.scope).GetEntry("sys_query");
    status = CJuxDictionary::FromValue(walk.context.variables).SetEntry("sys_query", query);
  }
  return status;
}

HRESULT ApplyToItem(BranchWalk& walk, Item& item, std::uint32_t position);

// An item whose children are written without a template passes the value
// on to the child the path names; `target` is set instead when the path ends
// at the item itself.
HRESULT ApplyToChild(BranchWalk& walk, Item& item, std::uint32_t position, bool& target) {
  PathChild found;
  const HRESULT result =
      FindChildOnPath(walk.context, item, walk.result, position, walk.preparation, found);
  target = found.path_ended;
  if (FAILED(result) || found.item == nullptr) return result;
  Item* child = found.item;
  std::uint32_t row = 0;
  for (int i = 0; i < 2; ++i) ReadZoomEntry(walk.context.zoom, row);
  PathEntry(walk.result, position + 1, row);
  const Lend<std::uint32_t> lent(child->index_slot, &row);
  return ApplyToItem(walk, *child, position + 1);
}

HRESULT ApplyToItem(BranchWalk& walk, Item& item, std::uint32_t position) {
  if (item.children.GetCount() > 0 && item.template_text.IsEmpty()) {
    bool target = false;
    const HRESULT applied = ApplyToChild(walk, item, position, target);
    if (FAILED(applied) || !target) return applied;
  }
  return ApplyAtTarget(walk, item, position, CJuxValue());
}

HRESULT ApplyToPage(BranchWalk& walk, Page& page) {
  if (const HRESULT consumed = ConsumeZoomEntry(walk.context); FAILED(consumed)) return consumed;
  std::uint32_t wanted = 0;
  if (!PathEntry(walk.result, 0, wanted)) return S_OK;
  Item* target = nullptr;
  if (const HRESULT found =
          FindWantedItem(walk.context, page.items, wanted, walk.preparation, target);
      FAILED(found) || target == nullptr) {
    return found;
  }
  std::uint32_t row = 0;
  PathEntry(walk.result, 1, row);
  const Lend<std::uint32_t> lent(target->index_slot, &row);
  return ApplyToItem(walk, *target, 1);
}

}  // namespace

HRESULT ApplyBranchResult(AppView& view, ViewProcessContext& context, const ViewResult& result) {
  AppView* const saved_view = std::exchange(context.app_view, &view);
  BranchWalk walk{context, result, {}};
  walk.preparation.inline_edit = true;
  walk.preparation.edit = true;
  HRESULT status = PreparePages(view, context, false);
  if (SUCCEEDED(status) && context.zoom != nullptr &&
      context.zoom->zoom_number == ZoomRecord::kNoZoom) {
    status = ReportEngineErrorText("Cannot get zoom page");
  }
  if (SUCCEEDED(status) && JuxLib::CJuxValueArray::FromValue(result.branch_index).GetCount() > 0) {
    Page* page = PageAt(view, result.branch_page.ToInteger());
    if (page != nullptr) status = ApplyToPage(walk, *page);
  }
  context.app_view = saved_view;
  return status;
}

// The descent from an addressed page down the result's index path, and the
// dispatch of the client command at the item it ends on.
#include "posted/clientevent.h"

#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "language/expressions/parsedexpression.h"
#include "lists/context/valuelistcontext.h"
#include "posted/changeexpression.h"
#include "posted/containercalls.h"
#include "posted/itemhelp.h"
#include "posted/pathdescent.h"
#include "posted/uipathscope.h"
#include "viewcache/viewpagescope.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/viewresult.h"
#include "viewcache/zoomstate.h"
#include "viewtree/evaluation/attributepathguard.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempreparation.h"
#include "viewtree/item/scopeoperations.h"
#include "viewtree/scopes/queryterms.h"
#include "viewtree/tree/page.h"

#include <charconv>
#include <cstdint>
#include <string>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

InplaceCommand SplitInplaceCommand(std::string_view text) {
  InplaceCommand split;
  const std::size_t bar = text.find('|');
  split.command = text.substr(0, bar);
  if (bar == std::string_view::npos) return split;
  split.tail = text.substr(bar + 1);
  std::int64_t number = 0;
  const auto [end, error] =
      std::from_chars(split.tail.data(), split.tail.data() + split.tail.size(), number);
  split.force = error == std::errc() && end == split.tail.data() + split.tail.size() && number == 1;
  return split;
}

namespace {

// What every step of one descent shares.
struct EventWalk {
  ViewProcessContext& context;
  const ViewResult& result;
  const QueryTextTerms* query;
  ItemPreparation preparation;
};

CJuxDictionary Scope(const ViewProcessContext& context) {
  return CJuxDictionary::FromValue(context.scope);
}

HRESULT HandleItemEvent(EventWalk& walk, Item& item, std::uint32_t position, bool force);

// Descends into `child` at `position`, where the path holds the child's row
// index when it goes on: pushed and lent to the child while it runs.
HRESULT DescendWithRow(EventWalk& walk, Item& child, std::uint32_t position, std::uint32_t& row,
                       bool force) {
  if (!PathEntry(walk.result, position, row)) return HandleItemEvent(walk, child, position, force);
  if (const HRESULT pushed = PushPathIndex(walk.context, walk.context.index_count, row, &child);
      FAILED(pushed)) {
    return pushed;
  }
  const Lend<std::uint32_t> lent(child.index_slot, &row);
  return HandleItemEvent(walk, child, position, force);
}

// An item whose command goes on to one of its children.
bool DescendsFurther(const Item& item) {
  if (item.children.GetCount() > 0 && item.template_text.IsEmpty()) return true;
  return item.HasFeededListControl();
}

bool HasChildrenWithoutTemplate(const Item& item) {
  return item.children.GetCount() > 0 && item.template_text.IsEmpty();
}

// The preparation of an item's children while the descent picks one.
ItemPreparation ChildItemPreparation(const EventWalk& walk, const Item& item) {
  ItemPreparation preparation = walk.preparation;
  const bool list_of_lines = item.unique && item.multiple && !HasUnreadZoomEntry(walk.context.zoom);
  preparation.display_mode = list_of_lines || item.candidate ? 2 : 1;
  return preparation;
}

// The child the index path names below the item, descended into; `target`
// is set instead when the path ends at the item itself.
HRESULT DescendToChild(EventWalk& walk, Item& item, std::uint32_t position, bool force,
                       bool& target) {
  PathChild found;
  const HRESULT result = FindChildOnPath(walk.context, item, walk.result, position,
                                         ChildItemPreparation(walk, item), found);
  target = found.path_ended;
  if (FAILED(result) || found.item == nullptr) return result;
  Item* child = found.item;
  if (const HRESULT pushed =
          PushPathIndex(walk.context, walk.context.index_count, found.number, child);
      FAILED(pushed)) {
    return pushed;
  }
  CJuxValue object = walk.result.object;
  const Lend<CJuxValue> lent(child->context_value, &object);
  if (child->query) return HandleItemEvent(walk, *child, position + 1, force);
  std::uint32_t row = 0;
  for (int i = 0; i < 2; ++i) ReadZoomEntry(walk.context.zoom, row);
  return DescendWithRow(walk, *child, position + 1, row, force);
}

// A command for the item's control, or for the container control of an item
// whose children are written without a template.
HRESULT PassToControl(EventWalk& walk, Item& item, std::uint8_t& refresh) {
  // The control reaches the item's state and settings through its site.
  const ViewPageScope current(walk.context, &item);
  const CJuxDictionary request = RequestDictionary(walk.context);
  const CJuxValue& branch_value = walk.result.branch_value;
  if (HasChildrenWithoutTemplate(item)) {
    if (CommandText(walk.result).starts_with("menubar:")) {
      return HandleContainerRequest(walk.context, item.menubar, request, branch_value, refresh);
    }
    if (!item.multiple) {
      return HandleContainerRequest(walk.context, item.flat_view, request, branch_value, refresh);
    }
    return HandleContainerRequest(walk.context, item.list_view, request, branch_value, refresh);
  }
  if (item.query) {
    const CJuxValue path = JuxLib::CJuxString::FromCStr(item.reference_path.GetChars());
    if (const HRESULT set =
            RequestDictionary(walk.context)
                .SetEntry("sys_branchquerypath", CJuxValueArray::FromValues(&path, 1));
        FAILED(set)) {
      return set;
    }
  }
  return HandleContainerRequest(walk.context, item.control_writer, request, branch_value, refresh);
}

// `value` as a list: a scalar one element, blank none.
CJuxValueArray ValueAsList(const CJuxValue& value) {
  CJuxValueArray list;
  if (JuxLib::HasValue(value)) DropResult("reading an in-place list", list.Assign(value));
  return list;
}

// An in-place edit or context menu, answered by a list context of the
// item's rows (the result's branch value) at the item's row index.
HRESULT RunInplaceCommand(EventWalk& walk, Item& item) {
  const ViewResult& result = walk.result;
  const InplaceCommand split = SplitInplaceCommand(CommandText(result));
  const std::uint32_t row = item.index_slot != nullptr ? *item.index_slot : 0;
  ValueListContext list(walk.context, item, row, ValueAsList(result.branch_value), &item.settings);
  const std::string column = JuxLib::CJuxString::ToString(result.selected_column.GetScalarEx());
  if (IsInplaceMenuCommand(result)) {
    const std::string tail(split.tail);
    return list.GetContextMenu(walk.context, result.selected_objects, column.c_str(), tail.c_str());
  }
  return list.InplaceEdit(walk.context, split.command, ValueAsList(result.selected_objects), column,
                          split.force);
}

HRESULT Dispatch(EventWalk& walk, Item& item, std::uint8_t& refresh) {
  const ViewResult& result = walk.result;
  if (IsInplaceEditCommand(result) || IsInplaceMenuCommand(result)) {
    return RunInplaceCommand(walk, item);
  }
  if (IsHelpCommand(result)) return WriteItemHelp(walk.context, item);
  if (IsRefreshCommand(result) || IsChangeCommand(result)) {
    refresh = 1;
    return S_OK;
  }
  AttributePathGuard guard;
  HRESULT status = SetAttributePathVariables(guard, walk.context, item);
  if (SUCCEEDED(status)) status = PassToControl(walk, item, refresh);
  return status;
}

// A value the request carries for the item, stored and consumed.
HRESULT StoreRequestValue(EventWalk& walk, Item& item) {
  CJuxDictionary request = RequestDictionary(walk.context);
  if (!request.TestEntry("sys_value")) return S_OK;
  const CJuxValue value = request.GetEntry("sys_value");
  bool changed = false;
  HRESULT stored =
      item.StoreBranchValue(walk.context, value, CJuxValue(), CJuxValue(), changed, false);
  const HRESULT cleared = request.ClearEntry("sys_value");
  return FAILED(stored) ? stored : cleared;
}

// The write mode the request asks for, consumed.
std::int32_t TakeWriteMode(const ViewProcessContext& context) {
  CJuxDictionary request = RequestDictionary(context);
  const CJuxValue mode = request.GetEntryValue("sys_writemode");
  if (!JuxLib::HasValue(mode)) return 0;
  DropResult("clearing the write mode", request.ClearEntry("sys_writemode"));
  const JuxLib::JuxTag tag = mode.GetTag();
  const bool number = tag == JuxLib::JuxTag::kInteger || tag == JuxLib::JuxTag::kBoolean ||
                      tag == JuxLib::JuxTag::kEnum;
  return number ? static_cast<std::int32_t>(mode.ToInteger()) : 0;
}

// The item written again: its value loaded afresh under the result's path,
// or the result's branch value for a forced descent.
HRESULT Rewrite(EventWalk& walk, Item& item, bool force) {
  if (item.query) {
    if (walk.query == nullptr) return S_OK;
    return item.WriteQueryField(walk.context, 0, *walk.query);
  }
  CJuxValue value = walk.result.branch_value;
  if (!force) {
    // As the page wrote it: a view answered in place has the object its
    // request names, not one of the call.
    const HRESULT loaded = item.LoadAttributeForObject(walk.context, GetPageObject(walk.context),
                                                       &value, CJuxValue(), 0);
    if (FAILED(loaded)) return loaded;
  }
  return item.WriteValue(walk.context, 0, value, TakeWriteMode(walk.context), nullptr);
}

bool ReadsTrue(const CJuxValue& value) {
  const JuxLib::JuxTag tag = value.GetTag();
  return (tag == JuxLib::JuxTag::kInteger || tag == JuxLib::JuxTag::kEnum ||
          tag == JuxLib::JuxTag::kBoolean) &&
         value.ToInteger() != 0;
}

// The command at its target item.
HRESULT HandleAtTarget(EventWalk& walk, Item& item, bool force) {
  std::uint8_t refresh = ReadsTrue(Scope(walk.context).GetEntryValue("sys_refresh")) ? 1 : 0;
  const UiPathScope path(walk.context, walk.result);
  HRESULT status = Dispatch(walk, item, refresh);
  if (SUCCEEDED(status)) status = StoreRequestValue(walk, item);
  if (SUCCEEDED(status) && refresh != 0) {
    status = Rewrite(walk, item, force);
    if (SUCCEEDED(status) && !item.unique) return status;
  }
  if (SUCCEEDED(status) && IsParsed(item.branch_expression)) {
    status = RunChangeExpression(walk.context, item, walk.result, false, false);
  }
  return status;
}

HRESULT HandleItemEvent(EventWalk& walk, Item& item, std::uint32_t position, bool force) {
  const Kept<ViewProcessContext::CurrentItem> current(walk.context.current_item);
  walk.context.current_item = {true, item.object, item.edit, item.query};
  if (DescendsFurther(item)) {
    bool target = false;
    const HRESULT descended = DescendToChild(walk, item, position, force, target);
    if (FAILED(descended) || !target) return descended;
  }
  return HandleAtTarget(walk, item, force);
}

}  // namespace

HRESULT Page::HandleClientEvent(ViewProcessContext& context, const ViewResult& result,
                                bool prepare_a, bool prepare_b, std::uint32_t position,
                                const QueryTextTerms* query) {
  EventWalk walk{context, result, query, {}};
  walk.preparation.check = !value_form;
  walk.preparation.inline_edit = prepare_a;
  walk.preparation.edit = prepare_a;
  walk.preparation.restrict = prepare_b;
  HRESULT status = ConsumeZoomEntry(context);
  std::uint32_t wanted = 0;
  if (FAILED(status) || !PathEntry(result, position, wanted)) return status;
  Item* target = nullptr;
  status = FindWantedItem(context, items, wanted, walk.preparation, target);
  if (Item* only = items.FindOnlyActiveItem(); only != nullptr) only->sole_item = true;
  if (FAILED(status) || target == nullptr) return status;
  // The index path is as deep again when the descent ends.
  const Kept<std::uint32_t> depth(context.index_count);
  status = PushPathIndex(context, context.index_count, wanted, target);
  if (FAILED(status)) return status;
  // The result's object is the current target while the descent runs.
  const Kept<CJuxValue> current(context.current_value);
  context.current_value = result.object;
  std::uint32_t row = 0;
  return DescendWithRow(walk, *target, position + 1, row, false);
}

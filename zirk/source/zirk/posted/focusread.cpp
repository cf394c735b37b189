#include "posted/focusread.h"

#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "posted/pathdescent.h"
#include "posted/postedindex.h"
#include "posted/selectionlimit.h"
#include "posted/selectiontext.h"
#include "request/appcontrol.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/viewresult.h"
#include "viewtree/inplace/postedfieldlist.h"
#include "viewtree/inplace/uipath.h"
#include "viewtree/item/item.h"
#include "viewtree/tree/page.h"

#include <string>
#include <vector>

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// Row `row` of a list value; blank past its rows.
CJuxValue RowOf(const CJuxValue& value, std::uint32_t row) {
  CJuxValueArray rows;
  if (FAILED(rows.AssignOrEmpty(value)) || row >= rows.GetCount()) return CJuxValue();
  return rows[row];
}

// The branch value the focus gives when the command gave none: outside row
// mode only for a create or without a command, the focused row (or the
// whole value without a row); in row mode the whole value.
void FillBranchValue(const ViewProcessContext& context, ViewResult& result,
                     const CJuxValue& focus_value) {
  if (JuxLib::HasValue(result.branch_value) && result.branch_value.GetValueCount() > 0) return;
  if (context.query_mode != 0) {
    result.branch_value = focus_value;
    return;
  }
  const std::int64_t code = result.code.ToInteger();
  if (code != kCommandCreateInList && code != kCommandCreateWithText &&
      !CommandText(result).empty()) {
    return;
  }
  std::uint32_t row = 0;
  result.branch_value = PathEntry(result, 1, row) ? RowOf(focus_value, row) : focus_value;
}

HRESULT AppendUIPath(const Item& item, ViewResult& result) {
  CJuxValue path;
  if (const HRESULT built = BuildUIPath(item.attribute_path, item.identifier.View(), false, path);
      FAILED(built)) {
    return built;
  }
  CJuxValueArray paths;
  DropResult("starting the UI paths", paths.AssignOrEmpty(result.branch_attributes));
  if (const HRESULT appended = paths.Append(path); FAILED(appended)) return appended;
  result.branch_attributes = paths;
  return S_OK;
}

// The item's identifier path, blank when it has none.
CJuxValue FieldNameOf(const Item& item) {
  if (item.identifier_path.IsEmpty()) return CJuxValue();
  return JuxLib::CJuxString::FromAnsiStr(item.identifier_path);
}

void TakeSelection(ViewResult& result, SelectionText& selection) {
  result.selected_indices = selection.indices;
  result.selected_objects = selection.objects;
  result.selected_column = selection.column_text;
  if (JuxLib::HasValue(selection.column_object)) result.view = selection.column_object;
}

HRESULT ReadFocusSelection(ViewProcessContext& context, ViewResult& result,
                           std::string_view focus_text, const Item& item,
                           const CJuxValue& focus_value) {
  if (context.adapter == nullptr) return E_POINTER;
  WytGuiBase::AnsiStr text;
  const std::string name = "l" + std::string(focus_text);
  if (const HRESULT read = context.adapter->GetFormValue(name, &text); FAILED(read)) return read;
  CJuxValueArray rows;
  DropResult("reading the focus rows", rows.AssignOrEmpty(focus_value));
  SelectionText selection;
  ParseSelectionText(text.View(), context.transaction, !item.selection_key.IsEmpty(), rows,
                     selection);
  TakeSelection(result, selection);
  return S_OK;
}

std::vector<std::string_view> SplitBars(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::size_t bar = text.find('|');; bar = text.find('|')) {
    parts.push_back(text.substr(0, bar));
    if (bar == std::string_view::npos) return parts;
    text.remove_prefix(bar + 1);
  }
}

// An in-place edit of the rows' selection: "INPLACEDATA|..|..|1".
bool IsRowSelection(std::string_view command) {
  if (command.size() <= 10 || !command.starts_with("INPLACEDATA")) return false;
  const std::vector<std::string_view> parts = SplitBars(command);
  return parts.size() > 3 && parts[3] == "1";
}

// The first object the first "l" group posts by row and address becomes the
// result's object.
HRESULT TakeSelectedRowObject(ViewProcessContext& context, ViewResult& result,
                              PostedFieldList* selections) {
  if (selections == nullptr) return S_OK;
  PostedFieldList group;
  const HRESULT read = ReadPostedIndex(*selections, group, true, true);
  if (read != S_OK) return FAILED(read) ? read : S_OK;
  group.Rewind();
  std::string_view text;
  while (group.Next()) text = group.GetStoredText();
  SelectionText selection;
  ParseSelectionText(text, context.transaction, false, CJuxValueArray(), selection);
  if (selection.objects.GetCount() > 0) result.object = selection.objects[0];
  return S_OK;
}

}  // namespace

HRESULT LoadFocusItem(Page& page, ViewProcessContext& context, std::uint32_t position,
                      const ItemPreparation& preparation, Item*& item, CJuxValue& value) {
  if (const HRESULT found = FindWantedItem(context, page.items, position, preparation, item);
      FAILED(found) || item == nullptr) {
    return found;
  }
  return item->LoadAttribute(context, value, nullptr, context.object, true, false);
}

HRESULT LocateItemByIndexPath(Page& page, ViewProcessContext& context, const ViewResult& result,
                              const ItemPreparation& preparation, Item*& item, CJuxValue& value,
                              CJuxValue& object) {
  item = nullptr;
  object = context.object;
  std::uint32_t entry = 0;
  if (!PathEntry(result, 0, entry)) return S_OK;
  Item* next = nullptr;
  if (const HRESULT found = FindWantedItem(context, page.items, entry, preparation, next);
      FAILED(found)) {
    return found;
  }
  std::uint32_t position = 0;
  CJuxValue current = context.object;
  while (next != nullptr) {
    item = next;
    object = current;
    if (const HRESULT loaded = item->LoadAttribute(context, value, nullptr, current, true, false);
        FAILED(loaded)) {
      return loaded;
    }
    std::uint32_t row = 0;
    if (!PathEntry(result, position + 1, row)) return S_OK;
    if (value.IsArray()) {
      const CJuxValue line = RowOf(value, row);
      if (!JuxLib::HasValue(line)) return S_OK;
      value = line;
    }
    current = value.Scalar();
    position += 2;
    if (!PathEntry(result, position, entry)) return S_OK;
    next = nullptr;
    if (const HRESULT found = FindWantedItem(context, item->children, entry, preparation, next);
        FAILED(found)) {
      return found;
    }
  }
  return S_OK;
}

HRESULT ReadFocusPath(Page& page, ViewProcessContext& context, ViewResult& result,
                      std::string_view focus_text, const CJuxValue& focus_value,
                      const ItemPreparation& preparation) {
  Item* item = nullptr;
  if (const HRESULT walked = WalkIndexPath(context, page.items, result, preparation, item,
                                           [&result](Item& on_path) {
                                             result.branch_field = FieldNameOf(on_path);
                                             return AppendUIPath(on_path, result);
                                           });
      FAILED(walked) || item == nullptr) {
    return walked;
  }
  FillBranchValue(context, result, focus_value);
  return ReadFocusSelection(context, result, focus_text, *item, focus_value);
}

HRESULT ReadFocus(Page& page, ViewProcessContext& context, ViewResult& result,
                  std::string_view focus_text, const ItemPreparation& preparation,
                  bool ignore_values, PostedFieldList* selections) {
  std::uint32_t position = 0;
  if (!PathEntry(result, 0, position)) return S_OK;
  Item* item = nullptr;
  CJuxValue focus_value;
  if (context.query_mode == 0) {
    if (const HRESULT loaded =
            LoadFocusItem(page, context, position, preparation, item, focus_value);
        FAILED(loaded)) {
      return loaded;
    }
    if (item != nullptr) result.view = item->definition;
  } else if (IsRowSelection(CommandText(result))) {
    if (const HRESULT taken = TakeSelectedRowObject(context, result, selections); FAILED(taken)) {
      return taken;
    }
  } else {
    CJuxValue object;
    if (const HRESULT located =
            LocateItemByIndexPath(page, context, result, preparation, item, focus_value, object);
        FAILED(located)) {
      return located;
    }
    if (item != nullptr) {
      result.object = object;
      result.view = item->definition;
    }
  }
  if (const HRESULT walked =
          ReadFocusPath(page, context, result, focus_text, focus_value, preparation);
      FAILED(walked)) {
    return walked;
  }
  return CheckSelectionLimit(context, result, ignore_values);
}

/*
 * Reads a row's value through one of the list's columns, and builds the context menu for the
 * selected rows. The menu call parses its arguments, prepares the columns and then the selected
 * lines, and only after that makes the menu and hands it to the writer. Failures travel in `hr`,
 * while the record's edit mark tells GetMenu whether the lines may be edited. The read context's
 * object is swapped for each line and put back before the menu is made.
 */
#include "h/argumentrecord.h"
#include "h/droppedresult.h"
#include "h/enginetelemetry.h"
#include "h/juxvaluearray.h"
#include "lists/context/valuelistcontext.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/containers/writercalls.h"
#include "viewtree/lists/contextaggregatelist.h"
#include "viewtree/lists/menu.h"
#include "viewtree/lists/pagetree.h"
#include "viewtree/tree/columnitem.h"

#include <string>
#include <utility>

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// A record that may not be edited asks for no line preparation; a line that
// cannot be prepared makes the menu not editable.
constexpr char kLinesSkipped = ArgumentRecord::kNotEditable;

// An item a menu line may be prepared with.
bool IsReady(const Item& item) { return item.active && !item.excluded; }

// The ids that the feed and menu events carry: the context's object, its
// class and the list item's definition.
struct LineIds {
  std::int64_t object;
  std::int64_t object_class;
  std::int64_t definition;
};
LineIds IdsOf(const ViewProcessContext& context, const Item* list_item) {
  const CJuxObject object = CJuxObject::FromValue(context.object);
  return {object.GetID(), object.GetClass().GetID(),
          list_item != nullptr ? list_item->definition.GetID() : 0};
}

}  // namespace

// Loads from the first column that fits and looks no further; an empty reference fits the first
// column that is not null. Without a fit it answers S_OK and leaves `column_out` and `values`
// untouched, so a caller must null the pointer beforehand to tell the difference.
HRESULT ValueListContext::FeededGetData(ViewProcessContext& read_context, const CJuxValue& value,
                                        std::string_view column_reference, ColumnItem** column_out,
                                        CJuxValue* values, std::int32_t mode) {
  TimedEvent timed = TimeEngineOperation<kEventValueListContextFeededGetData>();
  if (timed.Wanted()) {
    const LineIds ids = IdsOf(read_context, item);
    timed.BeginObjects({ids.object, ids.object_class, ids.definition});
  }
  for (ColumnItem* column : columns) {
    if (column == nullptr) continue;
    if (!column_reference.empty() && column->column_reference.View() != column_reference) {
      continue;
    }
    *column_out = column;
    const HRESULT loaded =
        column->LoadAttributeForObject(read_context, read_context.object, values, value, mode);
    return FAILED(loaded) ? loaded : S_OK;
  }
  return S_OK;
}

namespace {

// Prepares the list item's column children, one after the other until one
// fails, then the list's display view and columns.
HRESULT PrepareListColumns(ValueListContext& list, ViewProcessContext& context) {
  // Children of other kinds are passed over. A column that fails ends the loop and keeps the
  // display view and the columns from being prepared.
  HRESULT hr = S_OK;
  for (auto* node = list.item->children.GetHead(); node != nullptr && SUCCEEDED(hr);
       node = node->next) {
    if (node->element->construction_kind == Item::kColumnKind) {
      hr = node->element->PrepareItem(context, false);
    }
  }
  if (SUCCEEDED(hr)) hr = list.PrepareDisplayView(context);
  if (SUCCEEDED(hr)) hr = list.PrepareColumns(context);
  return hr;
}

}  // namespace

HRESULT ValueListContext::GetContextMenu(ViewProcessContext& read_context,
                                         const CJuxValue& selected, const char* path,
                                         const char* arguments) {
  TimedEvent timed = TimeEngineOperation<kEventValueListContextGetContextMenu>();
  if (timed.Wanted()) {
    const LineIds ids = IdsOf(read_context, item);
    timed.BeginParams({ids.object, ids.object_class, ids.definition, path != nullptr ? path : "",
                       arguments != nullptr ? arguments : ""});
  }
  if (item == nullptr) return E_POINTER;
  ArgumentRecord record;
  HRESULT hr = record.Parse(arguments, ArgumentRecord::kKeepMembers);
  // A record marked not editable from the start skips the column preparation too and goes straight
  // to the menu.
  if (SUCCEEDED(hr) && record.edit_mark != kLinesSkipped) {
    hr = PrepareListColumns(*this, read_context);
    const CJuxValue kept = read_context.object;
    Item* line_item = nullptr;
    const CJuxValueArray lines = CJuxValueArray::FromValues(&selected, 1);
    for (std::uint32_t i = 0; i < lines.GetCount() && SUCCEEDED(hr); ++i) {
      ColumnItem* column = nullptr;
      // A line whose value cannot be read stands for itself below.
      CJuxValue value;
      DropResult("reading a selected line's value",
                 GetData(read_context, lines[i], path != nullptr ? path : "", &column, CJuxValue(),
                         &value, 0));
      // A line without a column is passed over and leaves the edit mark as it is.
      if (column == nullptr) continue;
      // One unready column settles it for the whole selection: `hr` stays good, so the menu is
      // still made, but as not editable.
      if (!IsReady(*column)) {
        record.edit_mark = kLinesSkipped;
        break;
      }
      read_context.object = JuxLib::HasValue(value) ? value : lines[i];
      // The first line's column prepares all the lines, even when a later line finds another
      // column, which is then only tested for readiness.
      if (line_item == nullptr) line_item = column;
      hr = SetContextAggregateList(read_context.transaction, lines[i]);
      if (SUCCEEDED(hr)) hr = line_item->PrepareItem(read_context, true);
      // Tested again because the check above saw the item before it was prepared with this line's
      // object.
      if (SUCCEEDED(hr) && !IsReady(*line_item)) {
        record.edit_mark = kLinesSkipped;
        break;
      }
    }
    // Reached after a break or a failure as well, so the menu and the page tree get the context's
    // own object again.
    read_context.object = kept;
  }
  JuxLib::CJuxDictionary menu;
  if (SUCCEEDED(hr)) {
    CJuxValueArray entries;
    CJuxValue values;
    hr = GetMenu(read_context, read_context.transaction, &menu, record, menu_switches, &entries,
                 &values);
  }
  Item& shown = menu_item != nullptr ? *menu_item : *item;
  // Runs even when `hr` already holds a failure. Its own result counts only if nothing failed
  // before, so the earliest failure is the one answered.
  const HRESULT prepared = PreparePageTree(shown, read_context, menu_texts[0], menu_texts[1]);
  if (SUCCEEDED(hr)) hr = prepared;
  if (SUCCEEDED(hr)) {
    hr = CallWriter(read_context, shown.inplace, &IInplaceWriter::WriteInplaceMenu, &menu);
  }
  // Parse failures come through here too, since errors are carried in `hr` instead of being
  // returned at once.
  record.Release();
  return hr;
}

// The entries of an item as a flat view of its sub-items: one block per
// entry, each sub-item in its grid cell or as a float entry; a request
// zoomed into one entry writes that entry alone, read-only, and names it
// in the context's caption.
#include "forms/grid/invokecalls.h"
#include "forms/grid/layoutitem.h"
#include "forms/writers/entryparts.h"
#include "h/enginetelemetry.h"
#include "h/fmtargs.h"
#include "h/juxrefs.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/zoomstate.h"
#include "viewtree/containers/writercalls.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempreparation.h"
#include "viewtree/item/scopeoperations.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

using JuxLib::CJuxValue;

// " / ", the item's caption and, for a zoomed row of a counted list,
// " (5 of 12)" appended to the context's caption.
void AppendZoomCaption(const Item& item, ViewProcessContext& context) {
  std::string caption(context.caption_text.View());
  if (!caption.empty()) caption += " / ";
  caption += item.caption.View();
  if (context.zoom_row_count > 0) {
    // The row index counts from zero, so index 4 is shown as row 5.
    const std::string row = std::to_string(context.zoom_row_index + 1);
    const std::string rows = std::to_string(context.zoom_row_count);
    caption += " (";
    caption += FmtArgs(JuxStringRef_StrRowOfRows(), {std::string_view(row), std::string_view(rows)})
                   .View();
    caption += ")";
  }
  context.caption_text = WytGuiBase::AnsiStr(caption);
}

// Unset entries of a list are left out. A value form still shows its blank form, and a zoomed
// entry is written because the request asked for it. An entry that is an array is never skipped
// here, even if it is empty.
bool IsSkippedEntry(const Item& item, const CJuxValue& entry, bool zoomed) {
  return !JuxLib::HasValue(entry) && !entry.IsArray() && !item.value_form && !zoomed;
}

// The sub-items of one entry, each below the entry's index.
HRESULT WriteEntrySubItems(Item& item, ViewProcessContext& context, GridWriter& grid,
                           std::int32_t level, const CJuxValue& entry) {
  // The caller has read the entry's index from the zoom path. If the path goes on, the next index
  // names the one sub-item to write; otherwise all are written.
  std::optional<std::uint32_t> zoomed_sub_item;
  if (std::uint32_t sub = 0; ReadZoomEntry(context.zoom, sub)) zoomed_sub_item = sub;
  const std::uint32_t depth = context.index_count;
  std::uint32_t k = 0;
  HRESULT result = S_OK;
  for (auto* node = item.children.GetHead(); node != nullptr && SUCCEEDED(result);
       node = node->next) {
    Item& sub_item = *node->element;
    if (!IsIncludedItem(sub_item)) continue;
    // Mirrors and layout-only items are written without a value and don't advance k. With a field,
    // a mirror and a field, the fields get the indices 0 and 1.
    if (sub_item.mirror || sub_item.IsLayoutOnly()) {
      if (!zoomed_sub_item) {
        result = WriteLayoutItem(grid, context, item.flat_view, sub_item, level, CJuxValue(), S_OK,
                                 nullptr);
      }
      continue;
    }
    if (!zoomed_sub_item || *zoomed_sub_item == k) {
      result = PushPathIndex(context, depth, k, &sub_item);
      CJuxValue value;
      HRESULT loaded = S_OK;
      // A blank entry loads nothing: the value stays unset, loaded stays S_OK, and the cell is
      // written empty. A failed load doesn't end the loop either but is handed to WriteLayoutItem.
      if (SUCCEEDED(result) && JuxLib::HasValue(entry)) {
        loaded = sub_item.LoadAttributeForObject(context, entry, &value, CJuxValue(), 0);
      }
      if (SUCCEEDED(result)) {
        result =
            WriteLayoutItem(grid, context, item.flat_view, sub_item, level, value, loaded, nullptr);
      }
      if (zoomed_sub_item) break;
    }
    ++k;
  }
  // Takes the sub-item's index off the path again, after a failure too; the minimum can lower the
  // count but never raise it.
  context.index_count = std::min(context.index_count, depth);
  return result;
}

}  // namespace

// Prepares the sub-items and builds the grid once, then repeats that layout for each entry. A
// failure ends the loop but still passes the last lines, which restore the context.
HRESULT Item::WriteValueFlatEntries(ViewProcessContext& context, std::int32_t level,
                                    const CJuxValue& values) {
  TimedEvent timed = TimeEngineOperation<kEventItemWriteValueFlatEntries>();
  timed.Begin();
  // An unset value is no entry, not a failure.
  if (const HRESULT status = values.GetResult(); FAILED(status) && status != OLE_E_BLANK) {
    return status;
  }
  const std::uint32_t depth = context.index_count;
  const std::uint32_t count =
      values.IsArray() ? values.GetValueCount() : (JuxLib::HasValue(values) ? 1 : 0);
  // At least one pass runs, so that an empty or unset value can still open a value form;
  // IsSkippedEntry drops that pass for other items.
  const std::uint32_t entries = std::max<std::uint32_t>(count, 1);
  std::uint32_t first = 0;
  bool zoomed = false;
  if (ReadZoomEntry(context.zoom, first)) {
    zoomed = true;
    CJuxValue zoom_value = context.zoom_value;
    context.MoveZoomValueIn(zoom_value);
    AppendZoomCaption(*this, context);
  }
  ItemPreparation preparation;
  preparation.inline_edit = edit;
  preparation.edit = edit;
  HRESULT result = PrepareSubItems(*this, context, preparation);
  if (zoomed) {
    // A zoomed entry is written read-only.
    edit = false;
    level = 0;
  } else if (count > 1) {
    context.multi_entry = true;
  }
  GridWriter grid;
  if (SUCCEEDED(result)) {
    // No grid is built when the zoom path leads on into a sub-item, hence the null test before the
    // rewind.
    result = BuildGridLayout(grid, context, children,
                             {.build = !HasUnreadZoomEntry(context.zoom),
                              .layout = layout_flag,
                              .columns = nested_column_count});
  }
  if (SUCCEEDED(result)) result = ListEnter(context, flat_view, 0, 0, layout_flag ? 1 : 0);
  for (std::uint32_t i = first; SUCCEEDED(result) && i < entries; ++i) {
    // Each index is set at the same depth and so replaces the one of the entry before; the
    // sub-items add theirs behind it.
    result = PushPathIndex(context, depth, i, nullptr);
    if (FAILED(result)) break;
    const CJuxValue entry =
        values.IsArray()
            ? (i < count ? CJuxValue(JuxLib::CJuxValueArray::GetData(values)[i]) : CJuxValue())
            : values;
    if (IsSkippedEntry(*this, entry, zoomed)) continue;
    // The entries share one grid, so its position must go back to the first cell before each.
    if (grid.grid != nullptr) grid.grid->Rewind();
    result = InvokeViewEnter(context, flat_view, level, static_cast<std::int32_t>(i),
                             static_cast<std::int32_t>(entries), false, nullptr);
    if (SUCCEEDED(result)) result = WriteEntryBranches(context, false);
    if (SUCCEEDED(result)) result = WriteEntrySubItems(*this, context, grid, level, entry);
    if (SUCCEEDED(result)) result = CloseGridRow(grid, context, flat_view);
    if (SUCCEEDED(result)) result = InvokeViewLeave(context, flat_view, nullptr);
    if (zoomed) break;
  }
  if (SUCCEEDED(result)) {
    // The named cells come after the last entry but before ListLeave, while the list is still
    // open.
    const WriterScope<IFlatViewWriter> scope = VC::EnterWriterScope(context, flat_view);
    result = FAILED(scope.Result()) ? scope.Result() : grid.WriteNamedCells(context, *scope.get());
  }
  if (SUCCEEDED(result)) result = CallWriter(context, flat_view, &IFlatViewWriter::ListLeave);
  context.multi_entry = false;
  context.index_count = std::min(context.index_count, depth);
  return result;
}

// Writing an item into its grid cell: the walk over the grid's rows and
// cells that opens and closes the row elements on the way.
#include "forms/grid/gridlayout.h"
#include "h/contract/controlcontract.h"
#include "h/engineerror.h"
#include "viewcache/viewprocesscontext.h"

#include <fmt/format.h>

namespace {

// Entry kinds of the flat view control.
constexpr std::int32_t kControlEntry = 2;
constexpr std::int32_t kPlaceholderEntry = 7;
// The view kind of entries without a view of their own.
constexpr std::int32_t kPlainView = 380;
// Dispatchers with this option write each cell as one entry.
constexpr std::int64_t kSingleEntryOption = 4;

std::int32_t RowSpan(const GridCell& cell) {
  return static_cast<std::int32_t>(cell.row_span != 0 ? cell.row_span : 1);
}

// The data of a control entry, the control (not into a copy) and the end
// of the control's part.
HRESULT WriteControlPart(const GridCell& cell, IFlatViewWriter& writer,
                         const GridLayout::ControlWrite& write_control) {
  const GridItemTexts& texts = cell.layout.texts;
  HRESULT result =
      writer.WriteViewEntryData(texts.mandatory ? 1 : 0, texts.editable ? 1 : 0,
                                texts.entry_text.c_str(), "", texts.entry_flag ? 1 : 0, "");
  // A row-span copy still gets its entry data and its end, but the control is written only in the
  // cell it continues.
  if (SUCCEEDED(result) && cell.source == nullptr) result = write_control(cell);
  if (SUCCEEDED(result)) result = writer.EndViewEntry(0, 0, 0);
  return result;
}

// Leaves the entry open: the caller writes the control part into it and then ends it. The view
// kind is a parameter because the single entry passes the item's view setting, the ordinary one
// the kind of the control entry.
HRESULT BeginControlEntry(const GridCell& cell, IFlatViewWriter& writer, std::int32_t view_kind) {
  const GridItemTexts& texts = cell.layout.texts;
  return writer.BeginGridEntry(
      texts.prefix.c_str(), static_cast<std::int32_t>(cell.control_columns), RowSpan(cell),
      kControlEntry, view_kind, texts.control_texts[0].c_str(), texts.control_texts[1].c_str(),
      texts.control_texts[2].c_str(), texts.labels[0].c_str());
}

HRESULT WriteSingleEntry(const GridCell& cell, IFlatViewWriter& writer, std::int32_t mode,
                         const GridLayout::ControlWrite& write_control) {
  const GridItemTexts& texts = cell.layout.texts;
  HRESULT result = BeginControlEntry(cell, writer, texts.view_setting);
  if (SUCCEEDED(result)) result = WriteControlPart(cell, writer, write_control);
  if (SUCCEEDED(result)) {
    result = writer.WriteViewEntryHead(texts.head_name.c_str(), texts.head_flag ? 1 : 0, mode);
  }
  if (SUCCEEDED(result)) result = writer.EndGridEntry(0, 0, 0);
  return result;
}

}  // namespace

HRESULT GridLayout::WriteItemCell(const GridCell& cell, const ViewProcessContext& context,
                                  IFlatViewWriter& writer, std::int32_t mode,
                                  const ControlWrite& write_control) {
  const bool not_written = cell.layout.not_written;
  // Tested before the placeholder case, so in this mode an item that is not written leaves no
  // entry at all.
  if (context.HasDispatcherOption(kSingleEntryOption)) {
    if (cell.kind == kCellLabelOnly || not_written) return S_OK;
    return WriteSingleEntry(cell, writer, mode, write_control);
  }
  if (not_written) {
    // The placeholder covers all columns of the cell, so the cells after it keep their places.
    const HRESULT result = writer.BeginGridEntry(
        cell.layout.texts.prefix.c_str(), static_cast<std::int32_t>(cell.total_columns), 1,
        kPlaceholderEntry, kPlainView, nullptr, nullptr, nullptr, nullptr);
    return FAILED(result) ? result : writer.EndGridEntry(0, 0, 0);
  }
  if (cell.kind == kCellLabelThenControl || cell.kind == kCellLabelOnly) {
    const HRESULT result = WriteLabelEntry(writer, cell, cell.layout.texts.prefix.c_str(),
                                           cell.label_columns, RowSpan(cell), mode);
    // A label-only cell is finished here; a label before a control goes on to the control entry,
    // which takes the columns after it.
    if (FAILED(result) || cell.kind == kCellLabelOnly) return result;
  }
  HRESULT result = BeginControlEntry(cell, writer, cell.layout.texts.control_view_kind);
  if (SUCCEEDED(result)) result = WriteControlPart(cell, writer, write_control);
  if (SUCCEEDED(result)) result = writer.EndGridEntry(0, 0, 0);
  return result;
}

// The row, the cell in it and the open flag are kept between calls, so each call goes on behind
// the cell of the last. Items must come in the order of the grid: one whose cell was already
// passed is not found again, and the walk runs to the error at the end.
HRESULT GridLayout::WriteItem(const ViewProcessContext& context, IFlatViewWriter& writer,
                              const Item* item, const char* name, std::int32_t mode,
                              const ControlWrite& write_control, bool pass_over) {
  while (write_row_ < rows_.size()) {
    GridRow& row = *rows_[write_row_];
    // Before the first cell the cursor is the largest size_t, so adding 1 wraps to 0 and the walk
    // begins at cell 0.
    while (row.cursor + 1 < row.cells.size()) {
      const GridCell& cell = *row.cells[++row.cursor];
      row.consumed += cell.total_columns;
      const bool holds_item = cell.item == item;
      if ((row.consumed == row.filler_span || holds_item) && !row_open_) {
        // A complete row gets no row element, and the call ends without writing the item. The
        // cursor stays on this cell, so the next call goes on after it.
        if (!row.incomplete) return S_OK;
        // Set before the cursor goes back to the start. Otherwise the second pass would meet the
        // same condition and open the row again without end.
        row_open_ = true;
        HRESULT result = S_OK;
        if (row.label_above_mark) result = WriteCellItems(row, context, writer, mode, true);
        if (SUCCEEDED(result)) result = writer.BeginGridRow();
        if (FAILED(result)) return result;
        // Without a zoom row the walk starts over at the row's first cell now that the row is
        // open, and reaches the item's cell in that second pass. With one it goes on from the
        // present cell.
        if (context.zoom_row == nullptr) {
          row.cursor = GridRow::kNoCell;
          continue;
        }
      }
      if (holds_item) {
        // A passed-over item still moves the cursor onto its cell, so the following items are
        // found as usual.
        return pass_over ? S_OK : WriteItemCell(cell, context, writer, mode, write_control);
      }
    }
    if (row_open_) {
      // Cleared before the row's end is written, so that CloseOpenRow does not end the same row
      // again after a failure.
      row_open_ = false;
      if (const HRESULT result = WriteCell(row, context, writer, mode); FAILED(result)) {
        return result;
      }
    }
    ++write_row_;
  }
  return ReportEngineError(WytGuiBase::AnsiStr(
      fmt::format("grid item expected \"{}\" but the no more lines available", name)));
}

// WriteItem closes a row only when it walks on to a later one, so the row of the last item stays
// open until this call.
HRESULT GridLayout::CloseOpenRow(const ViewProcessContext& context, IFlatViewWriter& writer,
                                 std::int32_t mode) {
  if (!row_open_ || write_row_ >= rows_.size()) return S_OK;
  row_open_ = false;
  return WriteCell(*rows_[write_row_], context, writer, mode);
}

// Only the state of the writing is reset. The rows and the planned columns stay, so the grid can
// be written again without computing positions anew.
void GridLayout::Rewind() {
  write_row_ = 0;
  row_open_ = false;
  for (const std::unique_ptr<GridRow>& row : rows_) {
    row->cursor = GridRow::kNoCell;
    row->consumed = 0;
  }
}

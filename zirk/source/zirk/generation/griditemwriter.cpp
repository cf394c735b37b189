// Writing an item into its grid cell: the walk over the grid's rows and
// cells that opens and closes the row elements on the way.
#include "generation/gridlayout.h"
#include "h/controlcontract.h"
#include "h/engineerror.h"
#include "viewcache/viewprocesscontext.h"

#include <fmt/format.h>

// Continues where the last call stopped, through write_row_ and the row's cursor, so items must be
// asked for in grid order: an item in a row already left is not found again.
HRESULT GridLayout::WriteItem(const ViewProcessContext& context, IFlatViewWriter& writer,
                              const Item* item, const char* name, std::int32_t mode,
                              const std::function<HRESULT(const GridCell&)>& write_cell) {
  while (write_row_ < rows_.size()) {
    GridRow& row = *rows_[write_row_];
    while (row.cursor + 1 < row.cells.size()) {
      const GridCell& cell = *row.cells[++row.cursor];
      row.consumed += cell.total_columns;
      const bool holds_item = cell.item == item;
      if ((row.consumed == row.filler_span || holds_item) && !row_open_) {
        // A complete row ends the call without write_cell; write_row_ stays, so the next call
        // resumes in this row.
        if (!row.incomplete) return S_OK;
        row_open_ = true;
        HRESULT result = S_OK;
        if (row.label_above_mark) result = WriteCellItems(row, context, writer, mode, true);
        if (SUCCEEDED(result)) result = writer.BeginGridRow();
        if (FAILED(result)) return result;
        if (context.zoom_row == nullptr) {
          // Starts the row again from its first cell, since cells before this one may have been
          // passed while the row was still closed. With row_open_ set, the second pass goes
          // straight to the item.
          row.cursor = GridRow::kNoCell;
          continue;
        }
      }
      if (holds_item) return write_cell(cell);
    }
    if (row_open_) {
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

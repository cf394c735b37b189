// Writing the ends of grid rows and their label rows through the flat view
// writer.
#include "forms/grid/gridlayout.h"
#include "h/contract/controlcontract.h"
#include "viewcache/viewprocesscontext.h"

namespace {

// Entry kinds of the flat view control.
constexpr std::int32_t kLabelEntry = 1;
constexpr std::int32_t kFillerEntry = 5;
// Keeps a cell's columns occupied in a label row, so that the labels after it stay above or below
// their own cells.
constexpr std::int32_t kFlatPlaceholderEntry = 7;
// The view kind of entries without a view of their own.
constexpr std::int32_t kFlatPlainView = 380;
// Dispatchers with this option show no label rows.
constexpr std::int64_t kNoLabelRowsOption = 4;

// The entry carries the cell's id and full column span but no texts, and is one row high. If it
// cannot be begun, it is not ended either.
HRESULT WritePlaceholder(IFlatViewWriter& writer, const GridCell& cell, std::int32_t kind) {
  const HRESULT result = writer.BeginGridEntry(
      cell.layout.texts.control_id.c_str(), static_cast<std::int32_t>(cell.total_columns), 1, kind,
      kFlatPlainView, nullptr, nullptr, nullptr, nullptr);
  return FAILED(result) ? result : writer.EndGridEntry(0, 0, 0);
}

}  // namespace

// Begin, head and end must follow in this order; the first failure skips the remaining steps and
// is returned. The caller chooses id, columns and rows, as these depend on where the label stands.
HRESULT GridLayout::WriteLabelEntry(IFlatViewWriter& writer, const GridCell& cell, const char* id,
                                    std::uint32_t columns, std::int32_t rows, std::int32_t mode) {
  const GridItemTexts& texts = cell.layout.texts;
  HRESULT result =
      writer.BeginGridEntry(id, static_cast<std::int32_t>(columns), rows, kLabelEntry,
                            texts.view_setting, texts.labels[0].c_str(), texts.labels[1].c_str(),
                            texts.labels[2].c_str(), texts.label_prefix.c_str());
  if (SUCCEEDED(result)) {
    result = writer.WriteViewEntryHead(texts.head_name.c_str(), texts.head_flag ? 1 : 0, mode);
  }
  if (SUCCEEDED(result)) result = writer.EndGridEntry(0, 0, 0);
  return result;
}

// Ends a row that the caller has already begun: first the filler, then the row end, then the label
// row for labels below.
HRESULT GridLayout::WriteCell(const GridRow& row, const ViewProcessContext& context,
                              IFlatViewWriter& writer, std::int32_t mode) {
  HRESULT result = S_OK;
  if (row.filler_span != 0 && !row.new_row_flag) {
    result = writer.BeginGridEntry("", static_cast<std::int32_t>(row.filler_span), 1, kFillerEntry,
                                   kFlatPlainView, nullptr, nullptr, nullptr, nullptr);
    if (SUCCEEDED(result)) result = writer.EndGridEntry(0, 0, 0);
  }
  if (SUCCEEDED(result)) result = writer.EndGridRow(0, 0, 0);
  // The label row begins a row of its own, so the current one must be closed by now.
  if (SUCCEEDED(result) && row.label_below_mark) {
    result = WriteCellItems(row, context, writer, mode, false);
  }
  return result;
}

HRESULT GridLayout::WriteCellItems(const GridRow& row, const ViewProcessContext& context,
                                   IFlatViewWriter& writer, std::int32_t mode, bool leading) {
  // Leaves before BeginGridRow, so the option does not produce an empty row.
  if (context.HasDispatcherOption(kNoLabelRowsOption)) return S_OK;
  HRESULT result = writer.BeginGridRow();
  for (const std::unique_ptr<GridCell>& cell : row.cells) {
    // Catches a failed row start as well as a failure in the previous cell; the last cell's result
    // is checked after the loop.
    if (FAILED(result)) return result;
    const bool label_here = leading ? cell->kind == kCellLabelAbove : cell->kind == kCellLabelBelow;
    if (label_here) {
      result = WriteLabelEntry(writer, *cell, cell->layout.texts.control_id.c_str(),
                               cell->total_columns, 1, mode);
      continue;
    }
    const bool labelled_kind = cell->kind == kCellLabelAbove || cell->kind == kCellLabelBelow;
    // In the leading row, a cell of several rows without a label above or below gets a label entry
    // instead of a placeholder. A control-only cell with row_span 2 is thus written with kind 1,
    // but with kind 7 in the trailing row.
    const bool spans_rows = leading && cell->row_span > 1 && !labelled_kind;
    result = WritePlaceholder(writer, *cell, spans_rows ? kLabelEntry : kFlatPlaceholderEntry);
  }
  return FAILED(result) ? result : writer.EndGridRow(0, 0, 0);
}

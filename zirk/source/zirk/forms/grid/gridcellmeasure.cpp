// Grid cell measurement: how each cell lays out its item's label and
// control, in percent of the cell, and what the row makes of its cells.
// Widths in characters count 70 characters as 100 %.
#include "forms/grid/gridlayout.h"

#include <algorithm>

namespace {

constexpr std::int32_t kCharactersPerRow = 70;

// The division rounds down: 35 characters give 50, 10 give 14.
std::uint32_t CharactersToPercent(std::int32_t characters) {
  return static_cast<std::uint32_t>(characters * 100 / kCharactersPerRow);
}

// A label mode given by the item decides alone; the label flag and the item mode count only
// without one. Modes 353 and 354 fall to the label-first kind, as they only say how wide the label
// is.
std::int32_t KindOf(const GridItemLayout& layout) {
  if (layout.label_mode) {
    if (*layout.label_mode == 351) return kCellControlOnly;
    if (*layout.label_mode == 355) return kCellLabelAbove;
    return kCellLabelThenControl;
  }
  if (!layout.shows_label) return kCellControlOnly;
  switch (layout.item_mode) {
    case -1:
      return kCellLabelOnly;
    case 3:
      return kCellLabelAbove;
    case 2:
      return kCellControlThenLabel;
    case 4:
      return kCellLabelBelow;
    default:
      return kCellLabelThenControl;
  }
}

}  // namespace

HRESULT GridCell::Measure(bool narrow, std::uint32_t& share) {
  line_count = 1;
  unit_count = 1;
  share = 0;
  kind = KindOf(layout);
  // A writable item shows its label beside the control, never above it.
  if (kind == kCellLabelAbove && layout.writable) kind = kCellControlOnly;
  // Without a label text no room is kept for a label, whatever kind was chosen.
  if (kind != kCellControlOnly && !layout.has_label_text) kind = kCellControlOnly;

  // A row-span copy does not repeat the label above its control; the cell it continues has it
  // already.
  if (source != nullptr && kind == kCellLabelAbove) {
    kind = kCellControlOnly;
    label_width = 0;
    control_width = 100;
  } else {
    switch (kind) {
      case kCellControlOnly:
        label_width = 0;
        control_width = 100;
        break;
      case kCellLabelAbove:
      case kCellLabelBelow:
        label_width = control_width = 100;
        break;
      case kCellLabelThenControl:
      case kCellControlThenLabel:
        label_width = narrow ? 40 : 25;
        control_width = narrow ? 60 : 75;
        break;
      case kCellLabelOnly:
        label_width = 100;
        control_width = 0;
        break;
      default:
        break;
    }
  }
  // A width given by the item replaces the default of its own part only. A label of 14 characters
  // becomes 20 while the control keeps 75, so the parts need not add up to 100.
  if (layout.label_mode && layout.label_width) {
    if (*layout.label_mode == 353) label_width = CharactersToPercent(*layout.label_width);
    if (*layout.label_mode == 354) label_width = static_cast<std::uint32_t>(*layout.label_width);
  }
  if (layout.control_width_mode && layout.control_width) {
    if (*layout.control_width_mode == 380) {
      control_width = CharactersToPercent(*layout.control_width);
    }
    if (*layout.control_width_mode == 381) {
      control_width = static_cast<std::uint32_t>(*layout.control_width);
    }
  }
  if (column_span == 0 && layout.cell_width_mode && layout.cell_width) {
    if (*layout.cell_width_mode == 2) share = CharactersToPercent(*layout.cell_width);
    if (*layout.cell_width_mode == 3) share = static_cast<std::uint32_t>(*layout.cell_width);
  }
  // Runs after the item's own widths are applied: a kind with a single part takes in the width of
  // the part it lacks, and a label above or below follows the final control width.
  switch (kind) {
    case kCellControlOnly:
      control_width += label_width;
      label_width = 0;
      break;
    case kCellLabelAbove:
    case kCellLabelBelow:
      ++line_count;
      label_width = control_width;
      break;
    case kCellLabelThenControl:
      ++unit_count;
      break;
    case kCellLabelOnly:
      label_width += control_width;
      control_width = 0;
      break;
    default:
      break;
  }
  return S_OK;
}

// Widths round down first and the rest is handed out after. At 500, a cell of 25 and 75 becomes 12
// and 37; the one point missing from 50 goes to the label, giving 13 and 37. A value of 1000 or
// more, or 0, leaves the cell as it is.
void RescaleCell(GridCell& cell, std::uint32_t per_mille) {
  if (per_mille < 1 || per_mille > 999) return;
  cell.label_width = per_mille * cell.label_width / 1000;
  cell.control_width = per_mille * cell.control_width / 1000;
  // Signed, because parts that add up to more than the whole cell make the rest negative; the loop
  // then does nothing.
  std::int64_t rest =
      static_cast<std::int64_t>(per_mille / 10) - cell.label_width - cell.control_width;
  for (bool to_label = true; rest > 0; --rest, to_label = !to_label) {
    ++(to_label ? cell.label_width : cell.control_width);
  }
}

// The totals build on the values the row already holds, which are zero in a new row.
HRESULT GridRow::Measure(std::uint32_t fixed_columns, bool narrow) {
  HRESULT result = S_OK;
  std::uint32_t labelled = 0;
  std::uint32_t unlabelled = 0;
  std::uint32_t span_sum = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    GridCell& cell = *cells[i];
    std::uint32_t share = 0;
    result = cell.Measure(narrow, share);
    if (FAILED(result)) break;
    max_line_count = std::max(max_line_count, cell.line_count);
    unit_sum += cell.unit_count;
    span_sum += cell.column_span;
    if (cell.source == nullptr && cell.kind == kCellLabelAbove) label_above_mark = true;
    if (cell.source == nullptr && cell.kind == kCellLabelBelow) label_below_mark = true;
    if (share != 0) {
      for (std::size_t earlier = 0; earlier < i; ++earlier)
        RescaleCell(*cells[earlier], share * 10);
    }
    const GridItemLayout& layout = cell.layout;
    // A cell with both layout flags set and no grid override counts neither as labelled nor as
    // unlabelled.
    if (layout.grid_override || !layout.layout_flag1 || !layout.layout_flag2) {
      ++(layout.labelled ? labelled : unlabelled);
    }
  }
  // A row is complete only with at least one counted cell, none of them labelled, and spans that
  // fill the fixed columns. With two fixed columns, a single unlabelled cell of span 1 leaves it
  // incomplete; span 2 completes it.
  incomplete = labelled != 0 || unlabelled == 0 || fixed_columns > span_sum;
  if (SUCCEEDED(result) && new_row_flag && fixed_columns != 0 && !cells.empty()) {
    for (const std::unique_ptr<GridCell>& cell : cells) {
      // One of three columns gives 333: a cell of 25 and 75 shrinks to 8 and 24, and the missing
      // point makes the label 9, 33 in all. A cell over all columns gives 1000 and keeps its
      // widths.
      RescaleCell(*cell, cell->column_span * 1000 / fixed_columns);
    }
  }
  return result;
}

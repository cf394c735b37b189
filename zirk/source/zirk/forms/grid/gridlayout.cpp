/*
 * Collects items into rows of cells and turns the cells' percent widths into one set of columns
 * for the whole grid. Cells are added first, each call continuing cells that span down from the
 * row above. Computing then measures the rows, counts where the parts of cells end, merges ends
 * that lie close together and counts again, so that the cells take over the merged ends. The
 * columns planned from these counts give each cell its spans. The steps share the position counts
 * and the column index, so they work only in this order.
 */
#include "forms/grid/gridlayout.h"

#include <algorithm>

namespace {

// Walks one cell from `position`, the end of the cells before it, and
// answers where the cell ends. `count` registers each end position the cell
// meets (given the position the part starts at) and answers the position to
// record, which the walk itself does not follow. Label-above and label-only
// cells end their label where their control ends.
template <typename Count>
std::uint32_t WalkCell(GridCell& cell, std::uint32_t position, Count count) {
  switch (cell.kind) {
    case kCellControlOnly:
      cell.control_end = count(position + cell.control_width, position);
      return position + cell.control_width;
    case kCellLabelAbove:
    case kCellLabelBelow:
    case kCellLabelOnly:
      cell.control_end = count(position + cell.control_width, position);
      cell.label_end = cell.control_end;
      return position + cell.control_width;
    case kCellLabelThenControl: {
      // From position 0, a label of 25 and a control of 75 end at 25 and 100. The control starts
      // at the exact label end even when the recorded one was moved, so shifts do not add up along
      // the row.
      const std::uint32_t label_end = position + cell.label_width;
      cell.label_end = count(label_end, position);
      cell.control_end = count(label_end + cell.control_width, label_end);
      return label_end + cell.control_width;
    }
    case kCellControlThenLabel: {
      const std::uint32_t control_end = position + cell.control_width;
      cell.control_end = count(control_end, position);
      cell.label_end = count(control_end + cell.label_width, control_end);
      return control_end + cell.label_width;
    }
    default:
      return position;
  }
}

}  // namespace

HRESULT GridLayout::AddRow(bool new_row_flag) {
  std::unique_ptr<GridRow> row(new GridRow());
  if (!row) return E_OUTOFMEMORY;
  row->new_row_flag = new_row_flag;
  previous_row_ = current_row_;
  // Each row is allocated on its own, so the two row pointers stay valid while the vector grows.
  current_row_ = row.get();
  rows_.push_back(std::move(row));
  return S_OK;
}

HRESULT GridLayout::AddItem(Item* item, const GridItemLayout& layout, bool new_row_flag,
                            std::uint32_t row_columns, std::uint32_t& column) {
  if (current_row_ == nullptr) {
    if (const HRESULT added = AddRow(new_row_flag); FAILED(added)) return added;
  }
  // Walks the cells above until their columns reach the wanted one. If the first cell above has
  // span 1 and covers two rows, an item meant for column 0 finds a copy placed there, covering one
  // row, and lands in column 1. Neighbouring cells that span down are copied in the same pass.
  if (new_row_flag && previous_row_ != nullptr) {
    // Cells of the previous row that span further rows continue at `column`.
    std::uint32_t sum = 0;
    for (const std::unique_ptr<GridCell>& above : previous_row_->cells) {
      if (sum > column) break;
      if (sum == column) {
        if (above->row_span < 2) break;
        std::unique_ptr<GridCell> copy(new GridCell());
        if (!copy) return E_OUTOFMEMORY;
        copy->item = above->item;
        copy->layout = above->layout;
        copy->column_span = above->column_span;
        copy->row_span = above->row_span - 1;
        // Points to the cell directly above, which may itself be a copy. The previous row owns it.
        // The pointer also marks this cell as a copy for the measuring and the writing.
        copy->source = above.get();
        current_row_->cells.push_back(std::move(copy));
        column += above->column_span;
      }
      sum += above->column_span;
    }
  }
  // Comes after the copying, so the continued cells stay in the row that is being left.
  if (!layout.stays_in_row || layout.forces_break) {
    if (const HRESULT added = AddRow(new_row_flag); FAILED(added)) return added;
    column = 0;
  }
  std::unique_ptr<GridCell> cell(new GridCell());
  if (!cell) return E_OUTOFMEMORY;
  cell->item = item;
  cell->layout = layout;
  cell->column_span = layout.column_span != 0 ? layout.column_span : 1;
  if (new_row_flag) {
    // An item over the full width is held to one row: with two row columns, span 2 and row span 3
    // it gets a row span of 1. Otherwise the rows below would have no free column.
    const bool whole_row = layout.row_span > 1 && row_columns == cell->column_span;
    cell->row_span = layout.row_span == 0 || whole_row ? 1 : layout.row_span;
  }
  column += cell->column_span;
  current_row_->cells.push_back(std::move(cell));
  return S_OK;
}

HRESULT GridLayout::ComputePositions(std::uint32_t fixed_columns, bool narrow) {
  for (const std::unique_ptr<GridRow>& row : rows_) {
    if (const HRESULT measured = row->Measure(fixed_columns, narrow); FAILED(measured)) {
      return measured;
    }
  }
  position_count_.fill(0);
  column_index_.fill(0);
  // The first pass counts the ends as measured. The counts are not cleared before the second,
  // because the merged ones are the targets its ends snap to; an end that finds no target becomes
  // a boundary itself.
  CountPositions(false);
  MergePositions();
  CountPositions(true);
  PlanColumns(fixed_columns);
  // Needs the column index and the column count that PlanColumns has just set.
  for (const std::unique_ptr<GridRow>& row : rows_) PlanCellSpans(*row, fixed_columns);
  return S_OK;
}

void GridLayout::CountPositions(bool snap) {
  const auto count = [&](std::uint32_t position, std::uint32_t start) {
    if (snap) position = SnapPosition(position, start);
    // An end past the scale, such as 120, is not counted but is still recorded in the cell;
    // ColumnAt later gives it the last column.
    if (position <= kScale) ++position_count_[position];
    return position;
  };
  for (const std::unique_ptr<GridRow>& row : rows_) {
    std::uint32_t position = 0;
    for (const std::unique_ptr<GridCell>& cell : row->cells) {
      position = WalkCell(*cell, position, count);
    }
  }
}

void GridLayout::MergePositions() {
  // A window wider than the scale would reach past the position arrays.
  const std::uint32_t window = std::min(snap_window_, kScale);
  // With a window of 3, one end at 25 and three at 27 become four at 27. A window of 0 or 1 merges
  // nothing. Position 100 is never inside a window, so the right edge stays where it is.
  for (std::uint32_t i = 0; i < kScale - window; ++i) {
    if (position_count_[i] == 0) continue;
    std::uint32_t used = 0;
    std::uint32_t best = i;
    for (std::uint32_t p = i; p < i + window; ++p) {
      if (position_count_[p] == 0) continue;
      ++used;
      // On a tie the lower position stays.
      if (position_count_[p] > position_count_[best]) best = p;
    }
    if (used < 2) continue;
    for (std::uint32_t p = i; p < i + window; ++p) {
      if (p == best) continue;
      position_count_[best] += position_count_[p];
      position_count_[p] = 0;
    }
  }
}

// Looks for a counted position below first, then above. With a window of 3, an end at 25 whose
// count was merged into 27 finds nothing from 24 down to 22 and moves up to 27.
std::uint32_t GridLayout::SnapPosition(std::uint32_t position, std::uint32_t start) const {
  if (position > kScale || position_count_[position] != 0) return position;
  const std::uint32_t window = std::min(snap_window_, kScale);
  for (std::uint32_t distance = 1; distance <= window && distance < position; ++distance) {
    const std::uint32_t below = position - distance;
    // A part must not end at or before its own start, which would leave it without a column.
    if (below <= start) break;
    if (position_count_[below] != 0) return below;
  }
  for (std::uint32_t distance = 1; distance <= window && position + distance < kScale; ++distance) {
    if (position_count_[position + distance] != 0) return position + distance;
  }
  return position;
}

void GridLayout::PlanColumns(std::uint32_t fixed_columns) {
  column_widths_.clear();
  if (fixed_columns > 0) {
    column_count_ = fixed_columns;
    // The division rounds down: three columns get 33 each.
    column_widths_.assign(fixed_columns, kScale / fixed_columns);
    return;
  }
  column_count_ = 0;
  std::uint32_t previous = 0;
  for (std::uint32_t position = 0; position <= kScale; ++position) {
    if (position_count_[position] == 0) continue;
    // Columns are numbered from 1, so 0 marks a position without a boundary. Boundaries at 25 and
    // 100 become columns 1 and 2 with widths 25 and 75.
    column_index_[position] = ++column_count_;
    column_widths_.push_back(position - previous);
    previous = position;
  }
  // The rest of a row that ends short of the scale goes to the first columns.
  const std::uint32_t rest = std::min<std::uint32_t>(kScale - previous, column_count_);
  // Each column gains at most 1: with three columns ending at 98, the first two grow by one.
  for (std::uint32_t i = 0; i < rest; ++i) ++column_widths_[i];
}

std::uint32_t GridLayout::ColumnAt(std::uint32_t position) const {
  return position > kScale - 1 ? column_count_ : column_index_[position];
}

void GridLayout::PlanCellSpans(GridRow& row, std::uint32_t fixed_columns) const {
  std::uint32_t used = 0;
  for (const std::unique_ptr<GridCell>& owned : row.cells) {
    GridCell& cell = *owned;
    if (fixed_columns > 0) {
      // A cell outside the first grid takes the whole width of the grid.
      if (!cell.layout.first_grid) cell.column_span = fixed_columns;
      std::uint32_t control = cell.layout.control_columns;
      if (control == 0) control = cell.layout.first_grid ? 1 : cell.column_span;
      const std::uint32_t label = cell.layout.label_columns;
      switch (cell.kind) {
        case kCellControlOnly:
          cell.label_columns = 0;
          cell.control_columns = cell.total_columns = control;
          break;
        case kCellLabelAbove:
        case kCellLabelBelow:
          cell.label_columns = cell.control_columns = cell.total_columns = control;
          break;
        case kCellLabelThenControl:
        case kCellControlThenLabel:
          cell.label_columns = label;
          cell.total_columns = control;
          // The label's columns are taken out of the cell's total: 4 with a label of 1 leaves 3
          // for the control. The minimum keeps the unsigned result at 0 when the label is wider
          // than the cell.
          cell.control_columns = control - std::min(label, control);
          break;
        case kCellLabelOnly:
          cell.control_columns = 0;
          cell.label_columns = cell.total_columns = label != 0 ? label : 1;
          break;
        default:
          break;
      }
      used += cell.total_columns;
      continue;
    }
    // Answers how many columns lie between the last end and this one, and moves on. An end that
    // maps to an earlier column, or to none, gives 0 instead of wrapping below zero.
    const auto upto = [&](std::uint32_t position) {
      const std::uint32_t column = std::max(ColumnAt(position), used);
      const std::uint32_t span = column - used;
      used = column;
      return span;
    };
    switch (cell.kind) {
      case kCellControlOnly:
        cell.label_columns = 0;
        cell.control_columns = cell.total_columns = upto(cell.control_end);
        break;
      case kCellLabelAbove:
      case kCellLabelBelow:
        cell.label_columns = cell.control_columns = cell.total_columns = upto(cell.control_end);
        break;
      case kCellLabelThenControl:
        // The two calls must follow the order of the parts, as each starts where the last one
        // stopped. With boundaries at 25 and 100, label and control get one column each, two in
        // total.
        cell.label_columns = upto(cell.label_end);
        cell.control_columns = upto(cell.control_end);
        cell.total_columns = cell.label_columns + cell.control_columns;
        break;
      case kCellControlThenLabel:
        cell.control_columns = upto(cell.control_end);
        cell.label_columns = upto(cell.label_end);
        cell.total_columns = cell.label_columns + cell.control_columns;
        break;
      case kCellLabelOnly:
        cell.control_columns = 0;
        cell.label_columns = cell.total_columns = upto(cell.label_end);
        break;
      default:
        break;
    }
  }
  // With four columns and three used, one stays free. A row whose cells take more than there are
  // gets 0.
  row.filler_span = used < column_count_ ? column_count_ - used : 0;
}

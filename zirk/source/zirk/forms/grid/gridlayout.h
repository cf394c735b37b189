// GridLayout: the grid in which the items of a form page are laid out for
// the flat view control. The form writers add the items row by row, let the
// grid measure its cells (forms/grid/gridcellmeasure.cpp) and plan its
// columns, then write the rows through the flat view writer. Positions are
// planned on a scale of 0 to 100 (percent of the row width); nearby
// boundaries of different rows are merged so that all rows share one set of
// columns.
//
//   GridLayout grid;
//   grid.AddRow(true);
//   grid.AddItem(item, layout, true, 2, column);   // per item
//   grid.ComputePositions(0, false);
#pragma once

#include "com/hresult.h"
#include "wytgui/particle.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Item;
struct IFlatViewWriter;
struct ViewProcessContext;

// Cell kinds: how an item's label and control share the cell.
enum GridCellKind : std::int32_t {
  kCellControlOnly = 10,
  // The label above the control over the same columns, in an extra row
  // before the row.
  kCellLabelAbove = 11,
  kCellLabelThenControl = 12,
  kCellControlThenLabel = 13,
  // As kCellLabelAbove with the label in an extra row after the row.
  kCellLabelBelow = 14,
  kCellLabelOnly = 20,
};

// The texts of an item's grid entries, as the form writers choose them: the
// control id (the formatted index path for generated ids), the item's view
// setting, its three label texts and label prefix, and its entry head (the
// alternative name when not empty, else the name, and the head's flag).
struct GridItemTexts {
  std::string control_id;
  std::int32_t view_setting = 0;
  std::array<std::string, 3> labels;
  std::string label_prefix;
  std::string head_name;
  bool head_flag = false;
  // The item's own cell: its control-id prefix, the view kind and the
  // texts of its control entry, and its entry data (the entry text and the
  // item's flag 0x20).
  std::string prefix;
  std::int32_t control_view_kind = 0;
  std::array<std::string, 3> control_texts;
  std::string entry_text;
  bool entry_flag = false;
  // The control entry's mandatory marker and whether its value is edited.
  bool mandatory = false;
  bool editable = false;
};

// What the grid reads of an item's layout settings; the form writers fill
// it from the item. Unset optionals are settings the item does not give.
struct GridItemLayout {
  // 351 control only, 353 the label width in characters, 354 in percent,
  // 355 the label above the control; other values put the label first.
  std::optional<std::int32_t> label_mode;
  std::optional<std::int32_t> label_width;
  // 380 the control width in characters, 381 in percent.
  std::optional<std::int32_t> control_width_mode;
  std::optional<std::int32_t> control_width;
  // 2 the cell width in characters, 3 in percent.
  std::optional<std::int32_t> cell_width_mode;
  std::optional<std::int32_t> cell_width;
  // The property-10 byte: the item shows a label without a label mode.
  bool shows_label = false;
  std::int32_t item_mode = 0;
  bool writable = false;
  // The second label when not empty, else the label.
  bool has_label_text = false;
  // Counted for the row's completeness: the label byte, the grid-override
  // byte and the first two flags of the layout-cell settings.
  bool labelled = false;
  bool grid_override = false;
  bool layout_flag1 = false;
  bool layout_flag2 = false;
  std::uint32_t column_span = 0;
  std::uint32_t row_span = 0;
  // The item stays in the current row unless it forces a break.
  bool stays_in_row = false;
  bool forces_break = false;
  // The first grid byte and the column settings of a fixed-column grid.
  bool first_grid = false;
  std::uint32_t label_columns = 0;
  std::uint32_t control_columns = 0;
  // The item is marked as not written: its cell is a placeholder.
  bool not_written = false;
  GridItemTexts texts;
};

struct GridCell : WytGuiBase::ParticleAllocator {
  // Sets the kind, the widths and the counts from the item's layout;
  // `share` receives the cell width in percent when the cell has no column
  // span and the item gives one, else 0. (gridcellmeasure.cpp)
  [[nodiscard]] HRESULT Measure(bool narrow, std::uint32_t& share);

  Item* item = nullptr;
  GridItemLayout layout;
  // The cell of the previous row this one continues (a row-span copy).
  const GridCell* source = nullptr;
  std::uint32_t column_span = 1;
  // Rows the cell still covers.
  std::uint32_t row_span = 1;
  std::uint32_t line_count = 0;
  std::uint32_t unit_count = 0;
  // Percent of the row: the label part of kinds 12 and 13, and the cell's
  // width or its control part.
  std::uint32_t label_width = 0;
  std::uint32_t control_width = 0;
  // Positions on the 0-100 scale.
  std::uint32_t label_end = 0;
  std::uint32_t control_end = 0;
  std::uint32_t label_columns = 0;
  std::uint32_t control_columns = 0;
  std::uint32_t total_columns = 0;
  std::int32_t kind = kCellControlOnly;
};

// Rescales the label and control widths of `cell` to `per_mille` of the
// cell (only 1 to 999); the rounding rest goes to the label first, then
// alternately to the control. (gridcellmeasure.cpp)
void RescaleCell(GridCell& cell, std::uint32_t per_mille);

struct GridRow : WytGuiBase::ParticleAllocator {
  // Measures every cell, rescales earlier cells to a cell's reported share
  // and, in a new row of a fixed-column grid, every cell to its columns;
  // marks the row's label rows and whether it is incomplete. The first
  // failure of a cell. (gridcellmeasure.cpp)
  [[nodiscard]] HRESULT Measure(std::uint32_t fixed_columns, bool narrow);

  std::vector<std::unique_ptr<GridCell>> cells;
  bool new_row_flag = false;
  std::uint32_t max_line_count = 0;
  std::uint32_t unit_sum = 0;
  // Columns left free at the row's end.
  std::uint32_t filler_span = 0;
  // Columns passed so far while the row is written, and the cell the
  // writing stands at (kNoCell: before the first).
  std::uint32_t consumed = 0;
  static constexpr std::size_t kNoCell = static_cast<std::size_t>(-1);
  std::size_t cursor = kNoCell;
  // A cell of kind 11 (14) of its own: a label row goes before (after) it.
  bool label_above_mark = false;
  bool label_below_mark = false;
  // The row is written as a row element of its own.
  bool incomplete = false;
};

class GridLayout : public WytGuiBase::ParticleAllocator {
 public:
  // Writes an item's control (with its template branches) into its cell.
  using ControlWrite = std::function<HRESULT(const GridCell&)>;

  static constexpr std::uint32_t kScale = 100;

  // Appends an empty row and makes it current. S_OK.
  [[nodiscard]] HRESULT AddRow(bool new_row_flag);
  // Places `item` at `column` of the current row (row-span copies of the
  // previous row first), or at the start of a new row unless it stays in
  // the row; `column` moves past it. `row_columns` is the row's width in
  // columns, against which an item spanning the whole row spans one row.
  [[nodiscard]] HRESULT AddItem(Item* item, const GridItemLayout& layout, bool new_row_flag,
                                std::uint32_t row_columns, std::uint32_t& column);
  // Measures the rows and plans the columns: by the cells' positions, or
  // with `fixed_columns` > 0 as that many equal columns. The first failure
  // of a measurement.
  [[nodiscard]] HRESULT ComputePositions(std::uint32_t fixed_columns, bool narrow);

  // The end of `row`: a filler entry over the columns the row leaves free
  // (unless the row began a new row), the row end, and the trailing label
  // row when the row has label-below cells. The first writer failure.
  [[nodiscard]] static HRESULT WriteCell(const GridRow& row, const ViewProcessContext& context,
                                         IFlatViewWriter& writer, std::int32_t mode);
  // One extra grid row of label entries aligned with the cells of `row`:
  // before it (`leading`, for label-above cells) or after it (label-below
  // cells); other cells get placeholders. Nothing when the dispatcher
  // options hold option 4. The first writer failure.
  [[nodiscard]] static HRESULT WriteCellItems(const GridRow& row, const ViewProcessContext& context,
                                              IFlatViewWriter& writer, std::int32_t mode,
                                              bool leading);

  // Writes `item` into its cell (`name` names it in the error): the writing
  // walks on from where it stands, opening the row element of an
  // incomplete row (with its leading label row) and closing the rows it
  // leaves, then writes the cell's entries (WriteItemCell). An item whose
  // row is complete is not written here. Rows running out before the
  // item's cell fail with "grid item expected ...". With `pass_over` (an
  // item that hides its empty value) the row is opened but the cell is not
  // written. (forms/grid/griditemwriter.cpp)
  [[nodiscard]] HRESULT WriteItem(const ViewProcessContext& context, IFlatViewWriter& writer,
                                  const Item* item, const char* name, std::int32_t mode,
                                  const ControlWrite& write_control, bool pass_over = false);
  // The entries of an item's own cell: with option 4 one entry holding the
  // control (none for a label-only cell or an item not written); else a
  // placeholder for an item not written; else a label entry for kinds 12
  // and 20 and, but for kind 20, the control entry. `write_control` writes
  // the item's control with its template branches, except into a row-span
  // copy. The first writer failure. (forms/grid/griditemwriter.cpp)
  [[nodiscard]] static HRESULT WriteItemCell(const GridCell& cell,
                                             const ViewProcessContext& context,
                                             IFlatViewWriter& writer, std::int32_t mode,
                                             const ControlWrite& write_control);

  // Starts the writing anew at the first row (a frame of its own, one
  // entry of a flat view). (forms/grid/griditemwriter.cpp)
  void Rewind();
  // Closes the row element the writing of items left open: its end
  // (WriteCell). S_OK when none is open. The writer's failure.
  // (forms/grid/griditemwriter.cpp)
  [[nodiscard]] HRESULT CloseOpenRow(const ViewProcessContext& context, IFlatViewWriter& writer,
                                     std::int32_t mode);

  // Positions within this distance are merged; held to 0..100.
  void SetSnapWindow(std::uint32_t window) { snap_window_ = window; }

  const std::vector<std::unique_ptr<GridRow>>& GetRows() const { return rows_; }
  std::uint32_t GetColumnCount() const { return column_count_; }
  const std::vector<std::uint32_t>& GetColumnWidths() const { return column_widths_; }

 private:
  // A label entry of `cell` under `id` over `columns` and `rows`, with the
  // entry head. The first writer failure. (forms/grid/gridrowwriter.cpp)
  [[nodiscard]] static HRESULT WriteLabelEntry(IFlatViewWriter& writer, const GridCell& cell,
                                               const char* id, std::uint32_t columns,
                                               std::int32_t rows, std::int32_t mode);

  void CountPositions(bool snap);
  void MergePositions();
  std::uint32_t SnapPosition(std::uint32_t position, std::uint32_t start) const;
  void PlanColumns(std::uint32_t fixed_columns);
  void PlanCellSpans(GridRow& row, std::uint32_t fixed_columns) const;
  std::uint32_t ColumnAt(std::uint32_t position) const;

  std::vector<std::unique_ptr<GridRow>> rows_;
  GridRow* current_row_ = nullptr;
  GridRow* previous_row_ = nullptr;
  std::uint32_t snap_window_ = 0;
  std::array<std::uint32_t, kScale + 1> position_count_ = {};
  std::array<std::uint32_t, kScale + 1> column_index_ = {};
  std::uint32_t column_count_ = 0;
  std::vector<std::uint32_t> column_widths_;
  // Where the writing stands, and whether it has a row element open.
  std::size_t write_row_ = 0;
  bool row_open_ = false;
};

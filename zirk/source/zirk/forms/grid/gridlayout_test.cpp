/*
 * Checks how a GridLayout arranges items in rows and columns, and how single cells and rows
 * measure their label and control widths. The column tests add rows and items first, then run
 * ComputePositions, and only then read widths, spans and fillers, since those are its results. The
 * measure tests build cells by hand and call Measure or RescaleCell directly, without a grid. Cell
 * widths are stated on a scale of 100, while spans count grid columns.
 */
#include "forms/grid/gridlayout.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

using Widths = std::vector<std::uint32_t>;

// A control-only item `percent` wide.
GridItemLayout Control(std::int32_t percent) {
  GridItemLayout layout;
  // Mode 381 reads control_width as a percentage; mode 380, used in the measure cases, counts
  // characters.
  layout.control_width_mode = 381;
  layout.control_width = percent;
  layout.stays_in_row = true;
  return layout;
}

// A labelled item (label, then control).
GridItemLayout Labelled() {
  GridItemLayout layout;
  layout.shows_label = true;
  layout.has_label_text = true;
  layout.stays_in_row = true;
  return layout;
}

// A grid of one new row per entry, each with control-only cells of the
// given widths.
void AddRows(GridLayout& grid, std::initializer_list<std::initializer_list<std::int32_t>> rows) {
  for (const auto& row : rows) {
    ASSERT_EQ(grid.AddRow(true), S_OK);
    // AddItem takes the column by reference and moves it on, so the count has to restart at 0 for
    // each row and be shared by the items within it.
    std::uint32_t column = 0;
    for (std::int32_t width : row) {
      ASSERT_EQ(grid.AddItem(nullptr, Control(width), true, 0, column), S_OK);
    }
  }
}

Widths Spans(const GridRow& row) {
  Widths spans;
  for (const auto& cell : row.cells) spans.push_back(cell->total_columns);
  return spans;
}

// The right edges of the cells in all rows together give the columns. Rows {33, 67} and {34, 66}
// have edges 33, 34 and 100, so the widths are 33, 1 and 66; the 67 cell then covers columns 1 +
// 66 and spans two. A snap window of 2 merges the edges 33 and 34, which leaves two columns.
TEST(GridLayoutTest, ColumnsFollowTheCellBoundariesOfAllRows) {
  const struct {
    const char* what;
    std::uint32_t window;
    std::initializer_list<std::initializer_list<std::int32_t>> rows;
    Widths widths;
    std::vector<Widths> spans;
  } cases[] = {
      {"one row", 0, {{30, 70}}, {30, 70}, {{1, 1}}},
      {"boundaries 33 and 34 apart", 0, {{33, 67}, {34, 66}}, {33, 1, 66}, {{1, 2}, {2, 1}}},
      {"boundaries 33 and 34 merged", 2, {{33, 67}, {34, 66}}, {33, 67}, {{1, 1}, {1, 1}}},
      // The window is held to the scale: nothing is merged past the arrays.
      {"a window of 200", 200, {{30, 70}, {31, 69}}, {30, 1, 69}, {{1, 2}, {2, 1}}},
      {"a short row", 0, {{30, 60}}, {31, 61}, {{1, 1}}},
  };
  for (const auto& c : cases) {
    GridLayout grid;
    // Set before ComputePositions, which is where neighbouring edges are merged or kept apart.
    grid.SetSnapWindow(c.window);
    AddRows(grid, c.rows);
    ASSERT_EQ(grid.ComputePositions(0, false), S_OK) << c.what;
    EXPECT_EQ(grid.GetColumnWidths(), c.widths) << c.what;
    ASSERT_EQ(grid.GetRows().size(), c.spans.size()) << c.what;
    for (std::size_t i = 0; i < c.spans.size(); ++i) {
      EXPECT_EQ(Spans(*grid.GetRows()[i]), c.spans[i]) << c.what << " row " << i;
    }
  }
}

TEST(GridLayoutTest, ARowEndingShortOfTheColumnsGetsAFiller) {
  GridLayout grid;
  // The first row has edges 30 and 100, giving two columns. The second ends at 30, so one column
  // is left for its filler.
  AddRows(grid, {{30, 70}, {30}});
  ASSERT_EQ(grid.ComputePositions(0, false), S_OK);
  EXPECT_EQ(grid.GetRows()[0]->filler_span, 0u);
  EXPECT_EQ(grid.GetRows()[1]->filler_span, 1u);
}

TEST(GridLayoutTest, FixedColumnsAreEqual) {
  GridLayout grid;
  AddRows(grid, {{50, 50}});
  // With a fixed count of 3, the 50/50 cells no longer decide the columns: each gets 100 / 3 = 33,
  // and the remaining 1 is not handed out.
  ASSERT_EQ(grid.ComputePositions(3, false), S_OK);
  EXPECT_EQ(grid.GetColumnCount(), 3u);
  EXPECT_EQ(grid.GetColumnWidths(), (Widths{33, 33, 33}));
}

// A span of 3 starting in row 0 reaches rows 1 and 2. Each of them holds the copy in front of its
// own item, with the span counted down to 2 and then 1, and row 3 holds just its own item.
TEST(GridLayoutTest, ACellSpanningRowsIsCopiedIntoTheFollowingRows) {
  GridLayout grid;
  GridItemLayout tall = Control(50);
  tall.row_span = 3;
  std::uint32_t column = 0;
  ASSERT_EQ(grid.AddRow(true), S_OK);
  ASSERT_EQ(grid.AddItem(nullptr, tall, true, 2, column), S_OK);
  ASSERT_EQ(grid.AddItem(nullptr, Control(50), true, 2, column), S_OK);
  for (int row = 0; row < 3; ++row) {
    ASSERT_EQ(grid.AddRow(true), S_OK);
    column = 0;
    ASSERT_EQ(grid.AddItem(nullptr, Control(50), true, 2, column), S_OK);
  }
  const auto& rows = grid.GetRows();
  ASSERT_EQ(rows.size(), 4u);
  const GridCell* above = rows[0]->cells[0].get();
  for (std::uint32_t row = 1; row <= 2; ++row) {
    ASSERT_EQ(rows[row]->cells.size(), 2u) << row;
    const GridCell& copy = *rows[row]->cells[0];
    EXPECT_EQ(copy.source, above) << row;
    EXPECT_EQ(copy.row_span, 3 - row) << row;
    // Copies form a chain: the source of row 2's copy is the copy in row 1, not the original cell
    // in row 0.
    above = &copy;
  }
  EXPECT_EQ(rows[3]->cells.size(), 1u) << "the span has run out";

  // An item spanning the whole row spans one row.
  GridLayout wide;
  // Two columns in a grid fixed at two fill the row, so the requested row span of 3 is reduced to
  // 1. No AddRow is needed here, as AddItem opens the first row itself.
  tall.column_span = 2;
  column = 0;
  ASSERT_EQ(wide.AddItem(nullptr, tall, true, 2, column), S_OK);
  EXPECT_EQ(wide.GetRows().back()->cells[0]->row_span, 1u);
}

TEST(GridLayoutTest, AnItemNotStayingInTheRowStartsANewOne) {
  GridLayout grid;
  std::uint32_t column = 0;
  GridItemLayout breaks = Control(40);
  // Control leaves stays_in_row set, so the break comes from this flag alone. The column restarts
  // with the new row and is 1 after the item.
  breaks.forces_break = true;
  ASSERT_EQ(grid.AddItem(nullptr, Control(60), false, 0, column), S_OK);
  ASSERT_EQ(grid.AddItem(nullptr, breaks, false, 0, column), S_OK);
  EXPECT_EQ(column, 1u);
  EXPECT_EQ(grid.GetRows().size(), 2u);
}

// Without further settings a label gets 25 and its control 75, or 40 and 60 when narrow. Changing
// one width leaves the other alone, so the sum may differ from 100: a label of 35 characters
// measures 50 beside a control of 75. Labels above or below the control take 100 each, because the
// two do not share a line.
TEST(GridCellMeasureTest, KindsAndWidthsFollowTheItemsLayout) {
  const auto labelled = [](auto change) {
    GridItemLayout layout = Labelled();
    change(layout);
    return layout;
  };
  const struct {
    const char* what;
    GridItemLayout layout;
    bool narrow;
    std::int32_t kind;
    std::uint32_t label;
    std::uint32_t control;
  } cases[] = {
      {"label then control", Labelled(), false, kCellLabelThenControl, 25, 75},
      {"narrow", Labelled(), true, kCellLabelThenControl, 40, 60},
      {"label width 35 characters", labelled([](GridItemLayout& l) {
         l.label_mode = 353;
         l.label_width = 35;
       }),
       false, kCellLabelThenControl, 50, 75},
      {"label width in percent", labelled([](GridItemLayout& l) {
         l.label_mode = 354;
         l.label_width = 30;
       }),
       false, kCellLabelThenControl, 30, 75},
      {"control width 35 characters", labelled([](GridItemLayout& l) {
         l.control_width_mode = 380;
         l.control_width = 35;
       }),
       false, kCellLabelThenControl, 25, 50},
      {"label above", labelled([](GridItemLayout& l) { l.label_mode = 355; }), false,
       kCellLabelAbove, 100, 100},
      {"a writable item never shows its label above", labelled([](GridItemLayout& l) {
         l.label_mode = 355;
         l.writable = true;
       }),
       false, kCellControlOnly, 0, 100},
      {"no label text", labelled([](GridItemLayout& l) { l.has_label_text = false; }), false,
       kCellControlOnly, 0, 100},
      {"label only", labelled([](GridItemLayout& l) { l.item_mode = -1; }), false, kCellLabelOnly,
       100, 0},
      {"control then label", labelled([](GridItemLayout& l) { l.item_mode = 2; }), false,
       kCellControlThenLabel, 25, 75},
      {"label below", labelled([](GridItemLayout& l) { l.item_mode = 4; }), false, kCellLabelBelow,
       100, 100},
      {"control only", labelled([](GridItemLayout& l) { l.label_mode = 351; }), false,
       kCellControlOnly, 0, 100},
  };
  for (const auto& c : cases) {
    GridCell cell;
    cell.layout = c.layout;
    // Starts at a value other than the expected 0, to prove that Measure writes it.
    std::uint32_t share = 99;
    EXPECT_EQ(cell.Measure(c.narrow, share), S_OK) << c.what;
    EXPECT_EQ(share, 0u) << c.what;
    EXPECT_EQ(cell.kind, c.kind) << c.what;
    EXPECT_EQ(cell.label_width, c.label) << c.what;
    EXPECT_EQ(cell.control_width, c.control) << c.what;
  }
}

TEST(GridCellMeasureTest, AContinuedLabelAboveCellShowsOnlyItsControl) {
  GridCell above;
  GridCell copy;
  // A non-null source is what marks the cell as a continuation. The same layout without it would
  // give a label above, 100 and 100.
  copy.source = &above;
  copy.layout = Labelled();
  copy.layout.label_mode = 355;
  std::uint32_t share = 0;
  EXPECT_EQ(copy.Measure(false, share), S_OK);
  EXPECT_EQ(copy.kind, kCellControlOnly);
  EXPECT_EQ(copy.control_width, 100u);
}

// Both parts are scaled and rounded down, and the lost unit goes to the label. At 500 per mille,
// 25 becomes 12 and 75 becomes 37; the total should be 50, so the label gets 13. Factors of 0 and
// 1000 leave the cell unchanged.
TEST(GridCellMeasureTest, RescalingHandsTheRestToTheLabelFirst) {
  const struct {
    std::uint32_t per_mille;
    std::uint32_t label;
    std::uint32_t control;
  } cases[] = {{500, 13, 37}, {333, 9, 24}, {0, 25, 75}, {1000, 25, 75}};
  for (const auto& c : cases) {
    GridCell cell;
    cell.label_width = 25;
    cell.control_width = 75;
    RescaleCell(cell, c.per_mille);
    EXPECT_EQ(cell.label_width, c.label) << c.per_mille;
    EXPECT_EQ(cell.control_width, c.control) << c.per_mille;
  }
}

TEST(GridCellMeasureTest, AFixedGridRowRescalesEachCellToItsColumns) {
  GridRow row;
  row.new_row_flag = true;
  auto cell = std::make_unique<GridCell>();
  cell->layout = Labelled();
  // One column of two is a factor of 500 per mille, which turns the measured 25 and 75 into 13 and
  // 37.
  cell->column_span = 1;
  row.cells.push_back(std::move(cell));
  EXPECT_EQ(row.Measure(2, false), S_OK);
  EXPECT_EQ(row.cells[0]->label_width, 13u);
  EXPECT_EQ(row.cells[0]->control_width, 37u);
  EXPECT_TRUE(row.incomplete) << "one column of two";
}

TEST(GridCellMeasureTest, ACellWidthRescalesTheEarlierCells) {
  GridRow row;
  for (std::uint32_t span : {1u, 0u}) {
    auto cell = std::make_unique<GridCell>();
    cell->layout = Control(100);
    cell->column_span = span;
    row.cells.push_back(std::move(cell));
  }
  // The width of 40 on the second cell scales the first from 100 to 40, while the second keeps its
  // own 100.
  row.cells[1]->layout.cell_width_mode = 3;
  row.cells[1]->layout.cell_width = 40;
  EXPECT_EQ(row.Measure(0, false), S_OK);
  EXPECT_EQ(row.cells[0]->control_width, 40u);
  EXPECT_EQ(row.cells[1]->control_width, 100u) << "only the cells before it";
}

TEST(GridCellMeasureTest, ARowIsIncompleteUnlessOnlyUnlabelledItemsFillIt) {
  const auto make = [](bool labelled, bool counted, std::uint32_t span) {
    auto cell = std::make_unique<GridCell>();
    cell->layout = Control(100);
    cell->layout.labelled = labelled;
    // An item counts when both flags are clear; the third case sets both and the row stays
    // incomplete although its columns are filled.
    cell->layout.layout_flag1 = cell->layout.layout_flag2 = !counted;
    cell->column_span = span;
    return cell;
  };
  const struct {
    const char* what;
    bool labelled;
    bool counted;
    std::uint32_t span;
    std::uint32_t fixed;
    bool incomplete;
  } cases[] = {
      {"unlabelled items", false, true, 2, 2, false},
      {"a labelled item", true, true, 2, 2, true},
      {"no counted item", false, false, 2, 2, true},
      {"fewer columns than the grid", false, true, 1, 2, true},
  };
  for (const auto& c : cases) {
    GridRow row;
    row.cells.push_back(make(c.labelled, c.counted, c.span));
    EXPECT_EQ(row.Measure(c.fixed, false), S_OK) << c.what;
    EXPECT_EQ(row.incomplete, c.incomplete) << c.what;
  }
}

}  // namespace

/*
 * Checks which calls the grid sends to a flat view writer, and in which order. RecordingFlatView
 * notes each call as a short string, so a test compares whole sequences. The first tests write
 * label rows and row ends from a hand-built row; the later ones drive WriteItem over a small grid
 * and WriteItemCell over single cells. Cell kinds and column counts are set directly instead of
 * being measured.
 */
#include "forms/grid/gridlayout.h"
#include "generation/testing/recordingflatview.h"
#include "h/juxvaluearray.h"
#include "viewcache/viewprocesscontext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calls = RecordingFlatView::Calls;

// Fills in what measuring would otherwise provide. The view setting 7 and the text "Label " plus
// the id make label entries easy to tell from placeholders, which show view 380 and no text.
std::unique_ptr<GridCell> Cell(const char* id, std::int32_t kind, std::uint32_t columns,
                               std::uint32_t row_span = 1) {
  auto cell = std::make_unique<GridCell>();
  cell->kind = kind;
  cell->total_columns = columns;
  cell->row_span = row_span;
  cell->layout.texts.control_id = id;
  cell->layout.texts.view_setting = 7;
  cell->layout.texts.labels[0] = std::string("Label ") + id;
  cell->layout.texts.head_name = id;
  return cell;
}

class GridRowWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One cell for each branch of WriteCellItems: a label above, a control spanning two rows, and
    // a label below.
    row_.cells.push_back(Cell("a", kCellLabelAbove, 2));
    row_.cells.push_back(Cell("b", kCellControlOnly, 1, 2));
    row_.cells.push_back(Cell("c", kCellLabelBelow, 1));
  }

  GridRow row_;
  ViewProcessContext context_;
  RecordingFlatView writer_;
};

// Cell a gets its label over two columns. Cell b spans two rows and so gets kind 1 without a text,
// while c, whose label belongs below, gets a placeholder of kind 7.
TEST_F(GridRowWriterTest, TheLeadingLabelRowLabelsTheLabelAboveCells) {
  ASSERT_EQ(GridLayout::WriteCellItems(row_, context_, writer_, 3, true), S_OK);
  EXPECT_EQ(writer_.calls, (Calls{"row", "entry a 2x1 kind 1 view 7 Label a", "head a 0 3",
                                  "/entry", "entry b 1x1 kind 1 view 380", "/entry",
                                  "entry c 1x1 kind 7 view 380", "/entry", "/row"}));
}

// The filler must come before the row end, and the label row after it. There only c is labelled; b
// is a plain placeholder despite its two rows, as its special case applies to the leading row.
TEST_F(GridRowWriterTest, ARowEndWritesItsFillerAndTheTrailingLabelRow) {
  row_.filler_span = 2;
  row_.label_below_mark = true;
  ASSERT_EQ(GridLayout::WriteCell(row_, context_, writer_, 3), S_OK);
  EXPECT_EQ(writer_.calls,
            (Calls{"entry  2x1 kind 5 view 380", "/entry", "/row", "row",
                   "entry a 2x1 kind 7 view 380", "/entry", "entry b 1x1 kind 7 view 380", "/entry",
                   "entry c 1x1 kind 1 view 7 Label c", "head c 0 3", "/entry", "/row"}));

  writer_.calls.clear();
  // filler_span is still 2, so the flag alone suppresses the filler.
  row_.new_row_flag = true;
  row_.label_below_mark = false;
  ASSERT_EQ(GridLayout::WriteCell(row_, context_, writer_, 3), S_OK);
  EXPECT_EQ(writer_.calls, Calls{"/row"}) << "a new row has no filler";
}

TEST_F(GridRowWriterTest, OptionFourSuppressesTheLabelRows) {
  context_.dispatcher_options.Append(JuxLib::CJuxInteger::FromInt64(4));
  row_.label_below_mark = true;
  ASSERT_EQ(GridLayout::WriteCellItems(row_, context_, writer_, 3, true), S_OK);
  ASSERT_EQ(GridLayout::WriteCell(row_, context_, writer_, 3), S_OK);
  // The single call comes from WriteCell: the option drops label rows, but the current row must
  // still be closed.
  EXPECT_EQ(writer_.calls, Calls{"/row"});
}

TEST_F(GridRowWriterTest, AWriterFailureEndsTheRow) {
  writer_.fail_at = 2;
  EXPECT_EQ(GridLayout::WriteCellItems(row_, context_, writer_, 3, true), E_FAIL);
  // The row start and the entry of a are all that is recorded; b, c and the row end are not
  // reached.
  EXPECT_EQ(writer_.calls.size(), 2u);
}

TEST_F(GridRowWriterTest, ItemsAreWrittenIntoTheirCellsRowByRow) {
  GridLayout grid;
  const Item* items[5];
  // Each item is the address of its own array slot: distinct and non-null, so it can identify a
  // cell, but there is no Item behind it to read.
  for (std::size_t i = 0; i < 5; ++i) items[i] = reinterpret_cast<const Item*>(&items[i]);
  // Row 0 (incomplete): a with its label above, b; row 1 (complete): c;
  // row 2 (incomplete): d.
  const struct {
    const char* id;
    std::int32_t kind;
    bool new_row;
  } cells[] = {{"a", kCellLabelAbove, false},
               {"b", kCellControlOnly, false},
               {"c", kCellControlOnly, true},
               {"d", kCellControlOnly, true}};
  std::uint32_t column = 0;
  // Only four of the five items are added, which leaves the last one unknown to the grid.
  for (std::size_t i = 0; i < 4; ++i) {
    GridItemLayout layout;
    layout.stays_in_row = !cells[i].new_row;
    layout.texts.control_id = cells[i].id;
    layout.texts.prefix = cells[i].id;
    ASSERT_EQ(grid.AddItem(const_cast<Item*>(items[i]), layout, false, 0, column), S_OK);
  }
  const auto& rows = grid.GetRows();
  ASSERT_EQ(rows.size(), 3u);
  for (std::size_t r = 0; r < 3; ++r) {
    // Set by hand, since no Measure or ComputePositions runs here that would fill in these values.
    rows[r]->incomplete = r != 1;
    for (const auto& cell : rows[r]->cells) {
      cell->total_columns = 1;
      cell->kind = kCellControlOnly;
    }
  }
  rows[0]->cells[0]->kind = kCellLabelAbove;
  rows[0]->label_above_mark = true;

  const auto write = [&](const GridCell& cell) {
    writer_.calls.push_back("cell " + cell.layout.texts.control_id);
    return S_OK;
  };
  // The entries of a control-only cell around its control.
  const auto entry = [](const char* id) {
    // The column count is 0 because control_columns was never set; total_columns, set above, is
    // used in the label row instead.
    const std::string name(id);
    return Calls{"entry " + name + " 0x1 kind 2 view 0 ", "data  0", "cell " + name, "/data",
                 "/entry"};
  };
  const auto join = [](Calls first, const Calls& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
  };
  const char* names[] = {"A", "B", "C", "D", "E"};
  const Calls expected[] = {
      join({"row", "entry a 1x1 kind 1 view 0 ", "head  0 3", "/entry",
            "entry b 1x1 kind 7 view 380", "/entry", "/row", "row"},
           entry("a")),
      entry("b"),
      {"/row"},  // a complete row writes no cell of its own
      join({"row"}, entry("d")),
  };
  // The calls depend on each other, as the grid remembers which row is open. Item a writes the
  // label row and opens row 0, b continues it, and c only closes it because row 1 is complete.
  // Item d therefore opens row 2 without a row end before it, and the unknown item closes that row
  // before failing.
  for (std::size_t i = 0; i < 4; ++i) {
    writer_.calls.clear();
    EXPECT_EQ(grid.WriteItem(context_, writer_, items[i], names[i], 3, write), S_OK) << names[i];
    EXPECT_EQ(writer_.calls, expected[i]) << names[i];
  }
  writer_.calls.clear();
  EXPECT_TRUE(FAILED(grid.WriteItem(context_, writer_, items[4], names[4], 3, write)));
  EXPECT_EQ(writer_.calls, Calls{"/row"}) << "the open row is closed on the way";
}

// The label entry takes label_columns, the control entry control_columns, and a placeholder
// total_columns with a height of one row. A row-span copy keeps its data group but does not call
// the control callback. With option 4 a labelled control shares one entry, which uses the label's
// view setting 7 instead of 9 and puts the head after the data; label-only and unwritten cells
// then write nothing.
TEST_F(GridRowWriterTest, AnItemsCellHoldsItsLabelAndControlEntriesByKind) {
  const struct {
    const char* what;
    std::int32_t kind;
    bool not_written;
    bool copy;
    bool single_entry;
    Calls expected;
  } cases[] = {
      {"control only",
       kCellControlOnly,
       false,
       false,
       false,
       {"entry p 2x3 kind 2 view 9 c", "data e 1", "control", "/data", "/entry"}},
      {"label, then control",
       kCellLabelThenControl,
       false,
       false,
       false,
       {"entry p 1x3 kind 1 view 7 Label", "head h 0 5", "/entry", "entry p 2x3 kind 2 view 9 c",
        "data e 1", "control", "/data", "/entry"}},
      {"label only",
       kCellLabelOnly,
       false,
       false,
       false,
       {"entry p 1x3 kind 1 view 7 Label", "head h 0 5", "/entry"}},
      {"a row-span copy",
       kCellControlOnly,
       false,
       true,
       false,
       {"entry p 2x3 kind 2 view 9 c", "data e 1", "/data", "/entry"}},
      {"an item not written",
       kCellLabelThenControl,
       true,
       false,
       false,
       {"entry p 4x1 kind 7 view 380", "/entry"}},
      {"one entry (option 4)",
       kCellLabelThenControl,
       false,
       false,
       true,
       {"entry p 2x3 kind 2 view 7 c", "data e 1", "control", "/data", "head h 0 5", "/entry"}},
      {"one entry, label only", kCellLabelOnly, false, false, true, {}},
      {"one entry, not written", kCellControlOnly, true, false, true, {}},
  };
  for (const auto& c : cases) {
    ViewProcessContext context;
    if (c.single_entry) context.dispatcher_options.Append(JuxLib::CJuxInteger::FromInt64(4));
    GridCell source;
    GridCell cell;
    cell.kind = c.kind;
    // The counts differ from each other so that every number in an expected string points to one
    // field: "2x3" is control_columns by row_span, "4x1" is total_columns by one row.
    cell.row_span = 3;
    cell.label_columns = 1;
    cell.control_columns = 2;
    cell.total_columns = 4;
    cell.source = c.copy ? &source : nullptr;
    cell.layout.not_written = c.not_written;
    GridItemTexts& texts = cell.layout.texts;
    texts.prefix = "p";
    texts.view_setting = 7;
    texts.control_view_kind = 9;
    texts.labels[0] = "Label";
    texts.control_texts[0] = "c";
    texts.head_name = "h";
    texts.entry_text = "e";
    texts.entry_flag = true;
    RecordingFlatView writer;
    const auto control = [&](const GridCell&) {
      writer.calls.push_back("control");
      return S_OK;
    };
    EXPECT_EQ(GridLayout::WriteItemCell(cell, context, writer, 5, control), S_OK) << c.what;
    EXPECT_EQ(writer.calls, c.expected) << c.what;
  }
}

}  // namespace

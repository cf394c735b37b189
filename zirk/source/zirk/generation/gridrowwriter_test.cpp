/*
 * Checks the element sequence that GridLayout writes for label rows, row ends and whole items.
 * RecordingFlatView turns the grid calls into lines of text, which the tests compare with the
 * expected ones. The first four tests call the row functions on one hand-built row of three cells;
 * the last lets AddItem build a grid and walks it with WriteItem. The recorded calls pile up until
 * a test clears them, so one comparison can cover several writes.
 */
#include "generation/gridlayout.h"
#include "h/controlcontract.h"
#include "h/juxvaluearray.h"
#include "viewcache/viewprocesscontext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A flat view writer that records the grid calls as text; the call
// numbered `fail_at` (from 1) fails.
class RecordingFlatView final : public IFlatViewWriter {
 public:
  HRESULT QueryInterface(REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT ListEnter(std::int32_t, std::int32_t, std::int32_t) override { return E_NOTIMPL; }
  HRESULT ListLeave() override { return E_NOTIMPL; }
  HRESULT ViewEnter(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                    const JuxLib::CJuxValueArray*) override {
    return E_NOTIMPL;
  }
  HRESULT ViewLeave(std::uint8_t) override { return E_NOTIMPL; }
  HRESULT BeginGridRow() override { return Record("row"); }
  HRESULT EndGridRow(std::uint64_t, std::uint64_t, std::uint64_t) override {
    return Record("/row");
  }
  HRESULT BeginGridEntry(const char* id, std::int32_t columns, std::int32_t rows, std::int32_t kind,
                         std::int32_t view, const char* first, const char*, const char*,
                         const char*) override {
    // A null id shows as "-", while an empty one leaves two spaces, as in the filler's "entry
    // 2x1". A null first text adds nothing, an empty one a trailing space.
    return Record("entry " + std::string(id != nullptr ? id : "-") + " " + std::to_string(columns) +
                  "x" + std::to_string(rows) + " kind " + std::to_string(kind) + " view " +
                  std::to_string(view) + (first != nullptr ? std::string(" ") + first : ""));
  }
  HRESULT EndGridEntry(std::uint64_t, std::uint64_t, std::uint64_t) override {
    return Record("/entry");
  }
  HRESULT WriteViewEntryHead(const char* name, std::int32_t flag, std::int32_t mode) override {
    return Record("head " + std::string(name) + " " + std::to_string(flag) + " " +
                  std::to_string(mode));
  }
  HRESULT WriteViewEntryData(std::int32_t, std::int32_t, const char*, const char*, std::int32_t,
                             const char*) override {
    return E_NOTIMPL;
  }
  HRESULT EndViewEntry(std::uint64_t, std::uint64_t, std::uint64_t) override { return E_NOTIMPL; }
  HRESULT WriteFloatEntry(std::int32_t, std::int32_t, std::int32_t, std::int32_t, const char*,
                          const char*, const char*, const char*, const char*, std::int32_t,
                          const JuxLib::CJuxValueArray*) override {
    return E_NOTIMPL;
  }
  HRESULT WriteFlatInfo(const char*, const char*, const char*, const char*, std::int32_t,
                        const char*, std::int32_t) override {
    return E_NOTIMPL;
  }
  HRESULT WriteFlatHelp(const char*, const char*) override { return E_NOTIMPL; }
  HRESULT EndElement() override { return E_NOTIMPL; }
  HRESULT BeginValue(const char*, const char*) override { return E_NOTIMPL; }
  HRESULT EndValue(const char*, std::uint8_t) override { return E_NOTIMPL; }
  HRESULT BeginViewSection(const char*) override { return E_NOTIMPL; }
  HRESULT EndViewSection() override { return E_NOTIMPL; }

  std::vector<std::string> calls;
  // Zero never matches, because the count is at least 1 once a call has been recorded.
  std::size_t fail_at = 0;

 private:
  HRESULT Record(std::string call) {
    calls.push_back(std::move(call));
    return calls.size() == fail_at ? E_FAIL : S_OK;
  }
};

using Calls = std::vector<std::string>;

// Uses the id for the control, the head name and the label, so an expected line tells which cell
// it came from. View setting 7 sets a labelled entry apart from those written with view 380.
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
    row_.cells.push_back(Cell("a", kCellLabelAbove, 2));
    row_.cells.push_back(Cell("b", kCellControlOnly, 1, 2));
    row_.cells.push_back(Cell("c", kCellLabelBelow, 1));
  }

  GridRow row_;
  ViewProcessContext context_;
  RecordingFlatView writer_;
};

// Here a alone gets its view setting, label and head; b and c become entries with view 380. The
// row span of 2 does not change b's size, which is 1x1, but b has kind 1, while the b with a row
// span of 1 in the last test has kind 7.
TEST_F(GridRowWriterTest, TheLeadingLabelRowLabelsTheLabelAboveCells) {
  ASSERT_EQ(GridLayout::WriteCellItems(row_, context_, writer_, 3, true), S_OK);
  EXPECT_EQ(writer_.calls, (Calls{"row", "entry a 2x1 kind 1 view 7 Label a", "head a 0 3",
                                  "/entry", "entry b 1x1 kind 1 view 380", "/entry",
                                  "entry c 1x1 kind 7 view 380", "/entry", "/row"}));
}

TEST_F(GridRowWriterTest, ARowEndWritesItsFillerAndTheTrailingLabelRow) {
  // The filler comes out as an entry with an empty id and this width, ahead of the row's end; the
  // trailing label row follows as a row of its own.
  row_.filler_span = 2;
  row_.label_below_mark = true;
  ASSERT_EQ(GridLayout::WriteCell(row_, context_, writer_, 3), S_OK);
  EXPECT_EQ(writer_.calls,
            (Calls{"entry  2x1 kind 5 view 380", "/entry", "/row", "row",
                   "entry a 2x1 kind 7 view 380", "/entry", "entry b 1x1 kind 7 view 380", "/entry",
                   "entry c 1x1 kind 1 view 7 Label c", "head c 0 3", "/entry", "/row"}));

  writer_.calls.clear();
  row_.new_row_flag = true;
  row_.label_below_mark = false;
  ASSERT_EQ(GridLayout::WriteCell(row_, context_, writer_, 3), S_OK);
  EXPECT_EQ(writer_.calls, Calls{"/row"}) << "a new row has no filler";
}

TEST_F(GridRowWriterTest, OptionFourSuppressesTheLabelRows) {
  // Both label rows are asked for, the leading one by the call and the trailing one by the mark,
  // and both results land in one list. What remains is the row end from WriteCell.
  context_.dispatcher_options.Append(JuxLib::CJuxInteger::FromInt64(4));
  row_.label_below_mark = true;
  ASSERT_EQ(GridLayout::WriteCellItems(row_, context_, writer_, 3, true), S_OK);
  ASSERT_EQ(GridLayout::WriteCell(row_, context_, writer_, 3), S_OK);
  EXPECT_EQ(writer_.calls, Calls{"/row"});
}

TEST_F(GridRowWriterTest, AWriterFailureEndsTheRow) {
  // Call 1 opens the row and call 2 is the entry for a. Its error is returned, and neither the
  // entry nor the row gets an end call.
  writer_.fail_at = 2;
  EXPECT_EQ(GridLayout::WriteCellItems(row_, context_, writer_, 3, true), E_FAIL);
  EXPECT_EQ(writer_.calls.size(), 2u);
}

TEST_F(GridRowWriterTest, ItemsAreWrittenIntoTheirCellsRowByRow) {
  GridLayout grid;
  const Item* items[5];
  // Each pointer holds the address of its own array slot. That gives five distinct values to
  // compare; they point to no real Item and must not be dereferenced. The fifth is never added to
  // the grid.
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
  for (std::size_t i = 0; i < 4; ++i) {
    GridItemLayout layout;
    layout.stays_in_row = !cells[i].new_row;
    layout.texts.control_id = cells[i].id;
    ASSERT_EQ(grid.AddItem(const_cast<Item*>(items[i]), layout, false, 0, column), S_OK);
  }
  const auto& rows = grid.GetRows();
  ASSERT_EQ(rows.size(), 3u);
  for (std::size_t r = 0; r < 3; ++r) {
    // Completeness, widths and kinds are set by hand after AddItem, so the expected lines rest on
    // these values and not on what the layout worked out.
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
  const char* names[] = {"A", "B", "C", "D", "E"};
  // Each list is what one call adds. Asking for A writes and closes the label row, opens the grid
  // row and then reaches cell a. B finds that row open and adds its cell alone. C first closes row
  // 0. D passes the complete row 1 without an end call and opens row 2. The entry for a ends in a
  // space because its label is empty.
  const Calls expected[] = {
      {"row", "entry a 1x1 kind 1 view 0 ", "head  0 3", "/entry", "entry b 1x1 kind 7 view 380",
       "/entry", "/row", "row", "cell a"},
      {"cell b"},
      {"/row"},  // a complete row writes no cell of its own
      {"row", "cell d"},
  };
  for (std::size_t i = 0; i < 4; ++i) {
    writer_.calls.clear();
    // The grid keeps its place between the rounds, so the four items have to come in this order.
    EXPECT_EQ(grid.WriteItem(context_, writer_, items[i], names[i], 3, write), S_OK) << names[i];
    EXPECT_EQ(writer_.calls, expected[i]) << names[i];
  }
  writer_.calls.clear();
  EXPECT_TRUE(FAILED(grid.WriteItem(context_, writer_, items[4], names[4], 3, write)));
  EXPECT_EQ(writer_.calls, Calls{"/row"}) << "the open row is closed on the way";
}

}  // namespace

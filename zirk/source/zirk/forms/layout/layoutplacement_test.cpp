// The cells of a page layout in placement order: labels on top or below
// split from their fields, deferred halves placed at their column or at the
// end of their row, and none lost, also beyond the last row.
#include "forms/layout/layoutplacement.h"

#include "forms/layout/layoutnodes.h"
#include "forms/layout/testing/formlayouttest.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Placed = std::vector<std::string>;

// Runs the walk over a layout written as text and turns what the callback receives into strings,
// so that one comparison checks halves, positions, row spans and their order together.
class LayoutPlacementTest : public FormLayoutTest {
 protected:
  // Each placed cell as "<target> <W|L|F>@<row>,<column> rs<row span>".
  Placed Place(const std::string& rows, const std::string& layout_attributes = "",
               LayoutPlacementOptions options = {}) {
    const std::string text = std::string("<layout xmlns=\"") + kNamespace + "\" " +
                             layout_attributes + ">" + rows + "</layout>";
    EXPECT_EQ(document_.LoadFromStr(text), S_OK) << text;
    Placed placed;
    // The walk's result and its LayoutPlacement stay in members, because Place itself returns just
    // the list; tests read them after the call.
    result_ = PlaceLayoutCells(
        setup_, document_.GetDocumentElement(), options,
        [&](PlacedCell& cell) {
          // Indexed by the value of PlacedCell::Half, so the letters must keep the enum's order: 0
          // is 'W', 1 is 'L', 2 is 'F'.
          static constexpr const char* kHalves = "WLF";
          placed.push_back(fmt::format("{} {}@{},{} rs{}",
                                       FirstElement(cell.cell.element, "target").GetText(),
                                       kHalves[static_cast<int>(cell.half)], cell.row, cell.column,
                                       cell.cell.setup.row_span));
          // The cell is recorded before the count is compared, so a failing cell is still in the
          // list. With `fail_at_` 2 the first cell gives size 1 and S_OK, the second size 2 and
          // E_FAIL.
          return placed.size() == fail_at_ ? E_FAIL : S_OK;
        },
        placement_);
    return placed;
  }

  // `attributes` and `label` are pasted in as raw XML, the label element after the target.
  static std::string Cell(const char* target, const char* attributes = "", const char* label = "") {
    return fmt::format("<cell {}><target>{}</target>{}</cell>", attributes, target, label);
  }

  LayoutPlacement placement_;
  // The number of the cell at which the callback fails, counted from 1; 0 matches no cell, as the
  // list already holds one when it is compared.
  std::size_t fail_at_ = 0;
};

// A later half starts at its cell's row plus the span of the earlier half. In the case of three
// fields, "b" spans 3 rows with a label of 2, so its field starts at row 2 with 1 row left. The
// fields of "a" and "c" start at row 1: "a" goes before "d" at column 0, and "c", whose column 2
// is not reached by a cell, follows at the row's end.
TEST_F(LayoutPlacementTest, LabelsOnTopOrBelowAreSplitFromTheirFields) {
  const struct {
    const char* what;
    std::string rows;
    Placed placed;
  } cases[] = {
      {"a top label: its field in the rows below",
       "<row>" + Cell("a", R"(rowspan="3")", R"(<label position="top" rowspan="1"/>)") +
           "</row><row/><row/>",
       {"a L@0,0 rs1", "a F@1,0 rs2"}},
      {"a bottom label: below its field",
       "<row>" + Cell("a", R"(rowspan="3")", R"(<label position="bottom" rowspan="1"/>)") +
           "</row><row/><row/>",
       {"a F@0,0 rs2", "a L@2,0 rs1"}},
      {"a deferred field at its column, before the cell there",
       "<row>" + Cell("a", R"(rowspan="2")", R"(<label position="top"/>)") + Cell("b") +
           "</row><row>" + Cell("c") + "</row>",
       {"a L@0,0 rs1", "b W@0,1 rs0", "a F@1,0 rs1", "c W@1,0 rs0"}},
      {"a deferred field whose column has no cell: at the row's end",
       "<row>" + Cell("b") + Cell("a", R"(rowspan="2")", R"(<label position="top"/>)") +
           "</row><row>" + Cell("c") + "</row>",
       {"b W@0,0 rs0", "a L@0,1 rs1", "c W@1,0 rs0", "a F@1,1 rs1"}},
      {"a deferred label with no field deferred: at the row's end",
       "<row>" + Cell("b") + Cell("a", R"(rowspan="2")", R"(<label position="bottom"/>)") +
           "</row><row>" + Cell("c") + "</row>",
       {"b W@0,0 rs0", "a F@0,1 rs1", "c W@1,0 rs0", "a L@1,1 rs1"}},
      {"a bottom label below the last row",
       "<row>" + Cell("a", R"(rowspan="2")", R"(<label position="bottom"/>)") + "</row>",
       {"a F@0,0 rs1", "a L@1,0 rs1"}},
      {"three fields deferred: each once, in order",
       "<row>" + Cell("a", R"(rowspan="2")", R"(<label position="top"/>)") +
           Cell("b", R"(rowspan="3")", R"(<label position="top" rowspan="2"/>)") +
           Cell("c", R"(rowspan="2")", R"(<label position="top"/>)") + "</row><row>" + Cell("d") +
           "</row><row/>",
       {"a L@0,0 rs1", "b L@0,1 rs2", "c L@0,2 rs1", "a F@1,0 rs1", "d W@1,0 rs0", "c F@1,2 rs1",
        "b F@2,1 rs1"}},
      {"a cell without rowspan: one row for its field",
       "<row>" + Cell("a", "", R"(<label position="bottom"/>)") + "</row><row/>",
       {"a F@0,0 rs1", "a L@1,0 rs1"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Place(c.rows), c.placed) << c.what;
    EXPECT_EQ(result_, S_OK) << c.what;
    // NewReport also marks the reports so far as seen, so each case answers for its own. A cell
    // without "rowspan" must not be reported either.
    EXPECT_EQ(NewReport(), "") << c.what;
  }
}

// With a cell of 2 rows and a label of 5, the subtraction would leave the field less than nothing,
// so it gets 1 row. The label keeps its 5: on top it pushes the field to row 5, beyond the last
// row; at the bottom it starts at row 1, right below the field.
TEST_F(LayoutPlacementTest, ALabelTallerThanItsCellLeavesTheFieldOneRow) {
  const struct {
    const char* position;
    Placed placed;
  } cases[] = {
      {"top", {"a L@0,0 rs5", "a F@5,0 rs1"}},
      {"bottom", {"a F@0,0 rs1", "a L@1,0 rs5"}},
  };
  for (const auto& c : cases) {
    const std::string label = fmt::format(R"(<label position="{}" rowspan="5"/>)", c.position);
    EXPECT_EQ(Place("<row>" + Cell("a", R"(rowspan="2")", label.c_str()) + "</row><row/>"),
              c.placed)
        << c.position;
    // The text reported is the cell's own "rowspan", not the label's 5.
    EXPECT_EQ(NewReport(), "Invalid value for rowspan: 2") << c.position;
  }
}

TEST_F(LayoutPlacementTest, AFloatingLayoutSplitsNothingAndCountsNoColumns) {
  const std::string rows = "<row>" +
                           Cell("a", R"(colspan="2" rowspan="2")", R"(<label position="top"/>)") +
                           Cell("b", "", R"(<label position="bottom"/>)") + "</row>";
  // Both cells stand at row 0, column 0, and "a" keeps its full span of 2, since no row is taken
  // off for a label.
  const Placed whole = {"a W@0,0 rs2", "b W@0,0 rs0"};
  EXPECT_EQ(Place(rows, R"(isfloating="TRUE")"), whole);
  EXPECT_TRUE(placement_.floating);
  EXPECT_EQ(placement_.column_count, 0u);
  EXPECT_EQ(Place(rows, "", {.floating_page = true}), whole);
  // A value other than "true" does not float, so the same cells are split here. "a" takes columns
  // 0 and 1 through its colspan of 2, "b" starts at column 2, and the rows reach 3 columns. Both
  // later halves start at row 1, below the single row.
  EXPECT_EQ(Place(rows, R"(isfloating="yes")"),
            (Placed{"a L@0,0 rs1", "b F@0,2 rs1", "a F@1,0 rs1", "b L@1,2 rs1"}));
  // The calls share `placement_`, so the walk has to overwrite the values a floating layout left
  // there.
  EXPECT_FALSE(placement_.floating);
  EXPECT_EQ(placement_.column_count, 3u);
}

TEST_F(LayoutPlacementTest, AFailedPlacementEndsTheWalk) {
  fail_at_ = 2;
  // The failing cell "b" is listed, but "c" in the next row is not reached.
  EXPECT_EQ(Place("<row>" + Cell("a") + Cell("b") + "</row><row>" + Cell("c") + "</row>"),
            (Placed{"a W@0,0 rs0", "b W@0,1 rs0"}));
  EXPECT_EQ(result_, E_FAIL);
}

// Calls the walk directly, as Place does not put a cell's kind or `first_in_row` into its texts.
// The target "nothing" gives kind 0, while a cell without a target element gives kNoTargetCell.
TEST_F(LayoutPlacementTest, CellsKnowTheirKindAndWhetherTheyOpenTheirRow) {
  const std::string text = std::string("<layout xmlns=\"") + kNamespace + "\"><row>" +
                           Cell("title") + Cell("nothing") + "<cell/></row></layout>";
  ASSERT_EQ(document_.LoadFromStr(text), S_OK);
  std::vector<std::pair<std::int32_t, bool>> seen;
  ASSERT_EQ(PlaceLayoutCells(
                setup_, document_.GetDocumentElement(), {},
                [&](PlacedCell& cell) {
                  seen.emplace_back(cell.cell.kind, cell.cell.first_in_row);
                  return S_OK;
                },
                placement_),
            S_OK);
  EXPECT_EQ(seen,
            (std::vector<std::pair<std::int32_t, bool>>{
                {FormCell::kAttributeCell, true}, {0, false}, {FormCell::kNoTargetCell, false}}));
}

}  // namespace

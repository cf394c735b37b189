// The rows of a list as its data step leaves them: the page window and its
// moves, the selection matched with the rows, the column text filters, the
// rows a filter keeps, the limits of widget and placeholder lists, and the
// cards' views and window.
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/store.h"
#include "lists/context/cardviews.h"
#include "lists/context/listselection.h"
#include "lists/context/valuelistcontext.h"
#include "viewtree/setup/controldefinition.h"
#include "viewtree/testing/evaluationtest.h"
#include "viewtree/tree/columnitem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::ObjectId;

// The fixture gives the tests one column item, the title, under the evaluation item. Tests that
// need more columns append their own, and each list picks the columns up in PrepareColumns. Window
// tests skip that step and set only the fields the window reads, through Page.
class ListRowsTest : public EvaluationTest {
 protected:
  // The base fixture is set up first, since the column is then appended to its item_. The title is
  // thus column 0 in each list built from item_; columns a test appends later follow it.
  void SetUp() override {
    EvaluationTest::SetUp();
    title_ = new ColumnItem(0);
    ASSERT_EQ(title_->attribute_path.Append(Object(Documents::kTitle), true, 0), S_OK);
    title_->column_reference = WytGuiBase::AnsiStr("title");
    title_->name = WytGuiBase::AnsiStr("title");
    item_.children.Append(title_);
  }
  // Tests bind actions in a registry reached through a static Get(), so without this reset a bound
  // filter or recorder could act in the next test. One recorder also refers to a local of its test
  // body, which is gone by then.
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  // `count` rows, each `id`, with `others` put at their positions.
  static CJuxValue Rows(std::uint32_t count, ObjectId id,
                        std::vector<std::pair<std::uint32_t, ObjectId>> others = {}) {
    // Each position starts as `id` and the exceptions overwrite it: Rows(30, kOne, {{25, kNine}})
    // has kNine at position 25 and kOne at the 29 others. Positions must be below `count`, because
    // the index is not checked.
    std::vector<ObjectId> ids(count, id);
    for (const auto& [at, other] : others) ids[at] = other;
    return JuxLib::ModelBuilder::ObjectList(ids);
  }
  // A paged list of `rows` rows whose settings hold "firstrow" `first`
  // (negative: none) and "itemsperpage" `size` (none when `sized` is false).
  static void Page(ValueListContext& list, std::uint32_t rows, std::int64_t first,
                   std::int64_t size, bool sized = true) {
    // The row count is set by hand, without objects behind it. That is enough for the window
    // arithmetic, which reads only paging, row_count, the settings and the page sizes.
    list.paging = true;
    list.row_count = rows;
    CJuxDictionary settings = JuxLib::CJuxRuntime::CreateDictionary();
    if (first >= 0) {
      // The number is wrapped in a value array, the same shape StoreFirstRow writes, so the window
      // code reads a prepared entry and one of its own alike. An ASSERT that fails here leaves
      // only this helper, before the settings reach the list.
      ASSERT_EQ(settings.SetEntry("firstrow",
                                  CJuxValueArray::FromValue(JuxLib::CJuxInteger::FromInt64(first))),
                S_OK);
    }
    // An entry of 0 and no entry are different cases: PageSize takes a stored 0 as the list's own
    // size, and only a missing or blank entry falls back to page_size.
    if (sized) {
      ASSERT_EQ(settings.SetEntry("itemsperpage",
                                  CJuxValueArray::FromValue(JuxLib::CJuxInteger::FromInt64(size))),
                S_OK);
    }
    list.list_settings = settings;
  }
  // The settings' "firstrow" as text: "-" without a set value.
  static std::string FirstRow(const ValueListContext& list) {
    // The "-" keeps a cleared entry apart from a stored row 0, which reads "0". GetPageWindow
    // clears a row that is out of range, while ShowRowPage stores 0 when it moves to the first
    // page.
    const CJuxValue entry = CJuxDictionary::FromValue(list.list_settings).GetEntry("firstrow");
    if (!JuxLib::HasValue(entry.Scalar())) return "-";
    return std::to_string(entry.Scalar().ToInteger());
  }
  // These are the numbers held in display_rows, in display order: rows of the source objects, not
  // positions on the page.
  static std::vector<std::int64_t> DisplayRows(const ValueListContext& list) {
    std::vector<std::int64_t> rows;
    for (std::uint32_t i = 0; i < list.display_rows.GetCount(); ++i) {
      rows.push_back(list.display_rows[i].ToInteger());
    }
    return rows;
  }
  // Goes through SourceRowAt, so it gives the source row behind each shown position. With order
  // {1, 0, 2} position 0 shows row 1; a position that order does not cover stands for itself.
  static std::vector<std::uint32_t> Shown(const ValueListContext& list) {
    std::vector<std::uint32_t> rows;
    for (std::uint32_t i = 0; i < list.row_count; ++i) rows.push_back(list.SourceRowAt(i));
    return rows;
  }
  void SetOption(const char* name, const CJuxValue& value) {
    // A new dictionary replaces the whole setting, so the item holds one option at a time and a
    // second call drops the option of the first.
    CJuxDictionary options = JuxLib::CJuxRuntime::CreateDictionary();
    ASSERT_EQ(options.SetEntry(name, CJuxValueArray::FromValue(value)), S_OK);
    item_.value_setting = options;
  }
  // The display view's filter keeps `kept` of whatever it is given.
  void FilterDisplayViewTo(const CJuxValue& kept) {
    // The binding ignores its input and writes `kept` into parameter 1 of the call, so a test
    // decides the filter's result outright. The value is captured by copy because the binding is
    // used after this helper has returned.
    JuxLib::ActionRegistry::Get().BindBuiltIn(
        JuxId_FilterDisplayView, [kept](JuxLib::ActionContext& call) {
          return JuxLib::SetParameter(call.method, 1, JuxLib::CJuxObject(), kept);
        });
  }

  ColumnItem* title_ = nullptr;
};

// Traces through GetPageWindow and LastOfPage: 40 + 20 - 1 = 59 lies within 95 rows and stands. 20
// + 20 - 1 = 39 lies beyond 30 rows, so the window ends at 29. Row 120 of 95 is cleared from the
// settings and the window starts again at 0. Without a usable size the window runs from the stored
// row to row 94.
TEST_F(ListRowsTest, TheStoredFirstRowAndPageSizeMakeTheWindow) {
  const struct {
    const char* what;
    std::uint32_t rows;
    std::int64_t first;
    std::int64_t size;
    // False leaves "itemsperpage" out altogether, so `size` is then ignored.
    bool sized;
    std::uint32_t from;
    std::uint32_t to;
    // Expected text of "firstrow" after the call, which shows that reading the window can also
    // change the settings.
    const char* stored;
  } cases[] = {
      {"the third page", 95, 40, 20, true, 40, 59, "40"},
      {"a first row beyond the rows resets", 95, 120, 20, true, 0, 19, "-"},
      {"a negative first row resets", 95, -1, 20, true, 0, 19, "-"},
      {"the last page is short", 30, 20, 20, true, 20, 29, "20"},
      {"no size: up to the last row", 95, 40, 0, false, 40, 94, "40"},
      {"size 0: up to the last row", 95, 40, 0, true, 40, 94, "40"},
      {"a negative size: up to the last row", 95, 0, -5, true, 0, 94, "0"},
  };
  for (const auto& c : cases) {
    ValueListContext list;
    Page(list, c.rows, c.first, c.size, c.sized);
    // Both outputs start at 7, a value no case expects, so an output that is not written shows up
    // as a failure.
    std::uint32_t first = 7;
    std::uint32_t last = 7;
    EXPECT_EQ(list.GetPageWindow(first, last, nullptr), S_OK) << c.what;
    EXPECT_EQ(first, c.from) << c.what;
    EXPECT_EQ(last, c.to) << c.what;
    EXPECT_EQ(FirstRow(list), c.stored) << c.what;
  }
}

TEST_F(ListRowsTest, AnUnpagedPrintedOrDefaultSizedWindow) {
  ValueListContext list;
  Page(list, 95, 40, 20);
  std::uint32_t first = 7;
  std::uint32_t last = 7;
  // The flag makes PageSize return page_size before it looks at the list's own 20: the window from
  // 40 ends at 40 + 10 - 1 = 49.
  bool default_size = true;
  list.page_size = JuxLib::CJuxInteger::FromInt64(10);
  ASSERT_EQ(list.GetPageWindow(first, last, &default_size), S_OK);
  EXPECT_EQ(last, 49u) << "the default size when asked for";
  // Printing returns before the settings are read, so the stored row 40 plays no part and the
  // window covers rows 0 to 94.
  list.print_mode = true;
  ASSERT_EQ(list.GetPageWindow(first, last, nullptr), S_OK);
  EXPECT_EQ(first, 0u) << "printed: every row";
  EXPECT_EQ(last, 94u);
  list.print_mode = false;
  // Print mode is switched off first, so that this result rests on the paging flag alone.
  list.paging = false;
  ASSERT_EQ(list.GetPageWindow(first, last, nullptr), S_OK);
  EXPECT_EQ(last, 94u) << "not paged";
}

// The page start is the position divided by the size in whole numbers, times the size: 47 / 20 *
// 20 = 40, while 19 gives 0 and 20 gives 20, the two sides of a page edge. For 94 the start is 80,
// and 80 + 20 - 1 = 99 is cut to 94. A size of 0 or less skips the division and gives one page
// from row 0.
TEST_F(ListRowsTest, ShowingARowMovesTheWindowToItsPage) {
  const struct {
    const char* what;
    std::uint32_t position;
    std::int64_t size;
    std::uint32_t from;
    std::uint32_t to;
  } cases[] = {
      {"47", 47, 20, 40, 59},
      {"19", 19, 20, 0, 19},
      {"20", 20, 20, 20, 39},
      {"94", 94, 20, 80, 94},
      {"size 0 divides nothing", 47, 0, 0, 94},
      {"size -5", 47, -5, 0, 94},
  };
  for (const auto& c : cases) {
    ValueListContext list;
    // The window starts at the stored row 60, which is no expected start, so a passing case proves
    // that the move was stored.
    Page(list, 95, 60, c.size);
    std::uint32_t first = 7;
    std::uint32_t last = 7;
    EXPECT_EQ(list.ShowRowPage(c.position, first, last, nullptr), S_OK) << c.what;
    EXPECT_EQ(first, c.from) << c.what;
    EXPECT_EQ(last, c.to) << c.what;
    // A move to the first page stores the number 0 and does not clear the entry, hence "0" here
    // and not "-".
    EXPECT_EQ(FirstRow(list), std::to_string(c.from)) << c.what;
  }
  ValueListContext unsized;
  Page(unsized, 95, 60, 0, false);
  // With neither an own nor a configured size, ShowRowPage returns before it writes anything: the
  // outputs keep their 7 and the settings their 60.
  unsized.page_size = CJuxValue();
  std::uint32_t first = 7;
  std::uint32_t last = 7;
  EXPECT_EQ(unsized.ShowRowPage(47, first, last, nullptr), S_OK);
  EXPECT_EQ(first, 7u) << "without a page size nothing moves";
  EXPECT_EQ(FirstRow(unsized), "60");
}

// A list whose settings keep no size of its own pages by the configured
// size, the size its control's navigation counts.
TEST_F(ListRowsTest, AListWithoutASizeOfItsOwnPagesByTheConfiguredSize) {
  // Both windows come from page_size 10: rows 0 to 9 without a stored row, and from row 20 the end
  // 20 + 10 - 1 = 29 is cut to 23, the last of 24 rows.
  const struct {
    const char* what;
    std::int64_t first;  // negative: none stored
    std::uint32_t from;
    std::uint32_t to;
  } cases[] = {
      {"the first page", -1, 0, 9},
      {"the third, short page", 20, 20, 23},
  };
  for (const auto& c : cases) {
    ValueListContext list;
    Page(list, 24, c.first, 0, false);
    list.page_size = JuxLib::CJuxInteger::FromInt64(10);
    std::uint32_t first = 7;
    std::uint32_t last = 7;
    EXPECT_EQ(list.GetPageWindow(first, last, nullptr), S_OK) << c.what;
    EXPECT_EQ(first, c.from) << c.what;
    EXPECT_EQ(last, c.to) << c.what;
  }
  // ShowRowPage must use the same fallback as GetPageWindow, or a shown row would land on a page
  // counted in another size. Row 13 gives 13 / 10 * 10 = 10, so rows 10 to 19.
  ValueListContext list;
  Page(list, 24, -1, 0, false);
  list.page_size = JuxLib::CJuxInteger::FromInt64(10);
  std::uint32_t first = 7;
  std::uint32_t last = 7;
  EXPECT_EQ(list.ShowRowPage(13, first, last, nullptr), S_OK);
  EXPECT_EQ(first, 10u);
  EXPECT_EQ(last, 19u);
  EXPECT_EQ(FirstRow(list), "10");
}

// The rows sort by the loaded cells of their sort column, equal cells in
// their order, and the page shows the sorted rows.
TEST_F(ListRowsTest, TheRowsSortByTheirSortColumnsCells) {
  // kFive is titled "y", kOne and kNine both "x". Descending order puts row 1 first, and the equal
  // rows stay as 0 before 2; turning an ascending result round would give 1, 2, 0 instead.
  ValueListContext list(context_, item_, 0, Objects({kOne, kFive, kNine}), nullptr);
  ASSERT_EQ(list.PrepareColumns(context_), S_OK);
  // The sort fields are set by hand after PrepareColumns, which builds the columns they refer to,
  // and before PrepareData, which reads them.
  list.sort_count = 1;
  list.sort_columns[0] = 0;
  list.column_sort_directions[0] = 2;
  list.ascending[0] = 0;
  list.key_kinds[0] = SortKeyKind::kValue;
  ASSERT_EQ(list.PrepareData(context_), S_OK);
  EXPECT_EQ(Shown(list), (std::vector<std::uint32_t>{1, 0, 2})) << "\"y\", then both \"x\"";
}

// A selection may hold row numbers or objects, and both end as "row#address" entries joined by
// semicolons. An object takes one matching row each time it is named: three mentions of kNine,
// found in rows 1 and 3, use up both rows and the third is dropped. Row 99 of 10 and an object not
// in the list are dropped too.
TEST_F(ListRowsTest, ASelectionIsMatchedWithTheRowsAndWhatMatchesNoneIsDropped) {
  const CJuxValue numbers[] = {JuxLib::CJuxInteger::FromInt64(2),
                               JuxLib::CJuxInteger::FromInt64(99)};
  CJuxValueArray indices;
  ASSERT_EQ(indices.Assign(JuxLib::CJuxType::INTEGER, numbers, 2), S_OK);
  const struct {
    const char* what;
    CJuxValue rows;
    CJuxValue selection;
    // Without force only the rows of the current page are matched, here 0 to 9, so kNine at row 25
    // is lost; with force the search goes over the whole list.
    bool force;
    const char* text;
    std::uint32_t kept;
  } cases[] = {
      {"[2, 99] on 10 rows", Rows(10, kOne, {{2, kNine}}), indices, false, "2#JUX.1.500.1.702", 1},
      {"one object twice, named three times", Rows(4, kOne, {{1, kNine}, {3, kNine}}),
       Objects({kNine, kNine, kNine}), false, "1#JUX.1.500.1.702;3#JUX.1.500.1.702", 2},
      {"an object outside the list", Rows(3, kOne), Objects({kFive, kOne}), false,
       "0#JUX.1.500.1.700", 1},
      {"without force only the shown page", Rows(30, kOne, {{25, kNine}}), Objects({kNine}), false,
       "", 0},
      {"forced, every page", Rows(30, kOne, {{25, kNine}}), Objects({kNine}), true,
       "25#JUX.1.500.1.702", 1},
  };
  for (const auto& c : cases) {
    ValueListContext list(context_, item_, 0, c.rows, nullptr);
    Page(list, list.row_count, -1, 10);
    ASSERT_EQ(list.selection.AssignOrEmpty(c.selection), S_OK);
    WytGuiBase::AnsiStr text;
    list.ResolveSelection(text, CJuxValue(), c.force, false);
    EXPECT_EQ(std::string(text.View()), c.text) << c.what;
    // The selection itself is cut down to what was matched, so it agrees with the text and not
    // with what was asked for.
    EXPECT_EQ(list.selection.GetCount(), c.kept) << c.what;
  }
}

// Follows a forced selection through the data step: the variables name kNine, which stands at row
// 25, so the window moves to 25 / 10 * 10 = 20 and the matched selection is written back.
TEST_F(ListRowsTest, AForcedSelectionShowsItsPageAndIsStoredOnce) {
  ValueListContext list(context_, item_, 0, Rows(30, kOne, {{25, kNine}}), nullptr);
  ASSERT_EQ(list.PrepareColumns(context_), S_OK);
  list.selectable = true;
  Page(list, 30, -1, 10);
  SetVariable("en_de_selection", Objects({kNine}));
  SetVariable("en_de_selectionforce", JuxLib::CJuxBoolean::FromBool(true));
  ASSERT_EQ(list.PrepareData(context_), S_OK);
  EXPECT_EQ(FirstRow(list), "20") << "the third page";
  EXPECT_EQ(std::string(list.selection_text.View()), "25#JUX.1.500.1.702");
  EXPECT_EQ(list.forced_selection.GetCount(), 1u);
  CJuxValue force;
  // S_FALSE means the variable is gone. If it stayed, each later load would move the list back to
  // the selected row's page, whatever page the user had turned to.
  EXPECT_EQ(context_.GetVariable("en_de_selectionforce", &force), S_FALSE) << "acts once";
  CJuxValue stored;
  ASSERT_EQ(context_.GetVariable("en_de_selection", &stored), S_OK);
  // The selection variable, unlike the force flag, is still there afterwards.
  EXPECT_EQ(stored.GetValueCount(), 1u);
}

// A selection can name a column as well as rows. When the list shows that column, its name follows
// the address in the text; when it does not, the text is empty and the stored selection is left as
// it was.
TEST_F(ListRowsTest, ASelectionOfAColumnNoLongerShownWaits) {
  const struct {
    const char* what;
    const char* column;
    const char* text;
  } cases[] = {
      {"a shown column", "title", "1#JUX.1.500.1.702/title"},
      {"a column no longer shown", "pages", ""},
  };
  for (const auto& c : cases) {
    ValueListContext list(context_, item_, 0, Objects({kOne, kNine, kFive}), nullptr);
    ASSERT_EQ(list.PrepareColumns(context_), S_OK);
    list.selectable = true;
    // The variable names three objects and the list's own selection one, so the count read back
    // tells whether the step rewrote the variable (1) or left it alone (3).
    SetVariable("en_de_selection", Objects({kNine, kFive, kOne}));
    SetVariable("en_de_selectioncolumn", Text(c.column));
    ASSERT_EQ(list.selection.AssignOrEmpty(Objects({kNine})), S_OK);
    ASSERT_EQ(list.PrepareSelection(context_, CJuxValue()), S_OK);
    EXPECT_EQ(std::string(list.selection_text.View()), c.text) << c.what;
    CJuxValue stored;
    ASSERT_EQ(context_.GetVariable("en_de_selection", &stored), S_OK);
    EXPECT_EQ(stored.GetValueCount(), c.text[0] == '\0' ? 3u : 1u) << c.what;
  }
}

// "||" parts alternatives and "&&" parts terms that must all occur in the cell: "to my dear" holds
// both "dear" and "to" in either order, while "dear friend" lacks "to". Case counts, so "Anna"
// does not match "ann" but "my annual" does. "?" stands for one character. Blank terms ask for
// nothing, so "||" keeps any text and "dear&&" acts as "dear".
TEST_F(ListRowsTest, AColumnFilterKeepsTheRowsOfAnyAlternative) {
  const struct {
    const char* filter;
    const char* cell;
    // True means that the filter takes the row out, so a match is false.
    bool hidden;
  } cases[] = {
      {"ann||dear&&to", "Anna", true},
      {"ann||dear&&to", "my annual", false},
      {"ann||dear&&to", "dear friend", true},
      {"ann||dear&&to", "to my dear", false},
      {"||", "anything", false},
      {"d?ar", "my dear", false},
      {"dear&&", "dear me", false},
      {"ann&&x", "anna", true},
      {"ann", "", true},
  };
  for (const auto& c : cases) {
    ValueListContext list(context_, item_, 0, Objects({kOne}), nullptr);
    ASSERT_EQ(list.PrepareColumns(context_), S_OK);
    list.filter_texts[0] = WytGuiBase::AnsiStr(c.filter);
    bool hidden = false;
    EXPECT_EQ(list.ApplyColumnFilter(context_, hidden, 0, 0, Text(c.cell)), S_OK);
    EXPECT_EQ(hidden, c.hidden) << c.filter << " on " << c.cell;
    // The text that was compared is kept for each column and row. This is checked before the
    // second call below, which filters the same cell with another text.
    EXPECT_EQ(TextOf(list.column_filter_texts[0][0]), c.cell);
    // "ann" satisfies some of these filters, so a filter that wrote its own verdict would show the
    // row again. It may only add to hiding, since another column's filter can have hidden the row
    // already.
    hidden = true;
    EXPECT_EQ(list.ApplyColumnFilter(context_, hidden, 0, 0, Text("ann")), S_OK);
    EXPECT_TRUE(hidden) << "a hidden row stays hidden";
  }
}

// Each kept object takes the next row of that object not yet taken: three mentions of kOne give
// rows 0, 2 and 4, not row 0 three times. The order is that of the kept objects, so {kNine, kOne}
// gives rows 2 and 0. An object that is not in the list yields no row, and the row count falls
// with it.
TEST_F(ListRowsTest, TheKeptObjectsTakeTheirOccurrencesInOrder) {
  const struct {
    const char* what;
    CJuxValue rows;
    CJuxValue kept;
    std::vector<std::int64_t> display;
  } cases[] = {
      {"one object three times",
       Objects({kOne, kFive, kOne, kNine, kOne}),
       Objects({kOne, kOne, kOne}),
       {0, 2, 4}},
      {"reordered", Objects({kOne, kFive, kNine}), Objects({kNine, kOne}), {2, 0}},
      {"an object outside the list hides its place",
       Objects({kOne, kFive, kNine}),
       Objects({kNine, Documents::kLetterObject}),
       {2}},
  };
  for (const auto& c : cases) {
    // Bound inside the loop, before PrepareData, because each case has its own kept objects.
    FilterDisplayViewTo(c.kept);
    ValueListContext list(context_, item_, 0, c.rows, nullptr);
    ASSERT_EQ(list.PrepareColumns(context_), S_OK);
    list.display_object = Object(Documents::kFolderObject);
    ASSERT_EQ(list.PrepareData(context_), S_OK) << c.what;
    EXPECT_EQ(DisplayRows(list), c.display) << c.what;
    EXPECT_EQ(list.row_count, c.display.size()) << c.what;
    EXPECT_TRUE(list.filtered) << c.what;
  }
}

TEST_F(ListRowsTest, ATextFilterHidesRowsAndSortsNothingAway) {
  ValueListContext list(context_, item_, 0, Objects({kOne, kFive, kNine}), nullptr);
  ASSERT_EQ(list.PrepareColumns(context_), S_OK);
  list.filter_texts[0] = WytGuiBase::AnsiStr("x");
  list.has_filter_texts = true;
  ASSERT_EQ(list.PrepareData(context_), S_OK);
  EXPECT_EQ(list.row_count, 2u);
  EXPECT_EQ(Shown(list), (std::vector<std::uint32_t>{0, 2})) << "titled \"x\"";
  // The total still counts the row that the text filter hid, while row_count counts only the rows
  // left to show.
  EXPECT_EQ(list.total_count, 3u);
}

// A row's filtered cells are read first, and once they hide the row its other cells are skipped.
// The title would be read for each row here, being both the first and the sorted column, so its
// blank cells in rows 0 and 2 show the skip.
TEST_F(ListRowsTest, ARowATextFilterHidesReadsNoCellButTheFilteredOnes) {
  auto* pages = new ColumnItem(0);
  ASSERT_EQ(pages->attribute_path.Append(Object(Documents::kPages), true, 0), S_OK);
  pages->name = WytGuiBase::AnsiStr("pages");
  item_.children.Append(pages);
  // Set on the column item before PrepareColumns runs, so the list can take the direction over
  // from the item.
  title_->sort_direction = 1;
  ValueListContext list(context_, item_, 0, Objects({kOne, kNine, kFive}), nullptr);
  ASSERT_EQ(list.PrepareColumns(context_), S_OK);
  list.filter_texts[1] = WytGuiBase::AnsiStr("9");
  list.has_filter_texts = true;
  ASSERT_EQ(list.PrepareData(context_), S_OK);
  EXPECT_EQ(Shown(list), (std::vector<std::uint32_t>{1})) << "nine pages";
  EXPECT_EQ(TextOf(list.column_values[0][1]), "x") << "the kept row: its sorted title";
  for (const std::uint32_t row : {0u, 2u}) {
    EXPECT_FALSE(JuxLib::HasValue(list.column_values[0][row])) << "row " << row << ": hidden";
    EXPECT_TRUE(JuxLib::HasValue(list.column_values[1][row])) << "row " << row << ": filtered";
  }
}

// The four columns are title 0, pages 1, title2 2 and pages2 3, with a filter on 2 and a sort on
// 3. The filtered column comes first, then the rest by position: 2, 0, 1, 3. The first pass holds
// what the filter, the sort and the first column need; only column 1 is left for the second.
TEST_F(ListRowsTest, ThePlanWalksTheFilteredColumnsFirstAndEachPassItsOwn) {
  const std::pair<ObjectId, const char*> attributes[] = {
      {Documents::kPages, "pages"}, {Documents::kTitle, "title2"}, {Documents::kPages, "pages2"}};
  for (const auto& [attribute, name] : attributes) {
    auto* column = new ColumnItem(0);
    ASSERT_EQ(column->attribute_path.Append(Object(attribute), true, 0), S_OK);
    column->name = WytGuiBase::AnsiStr(name);
    item_.children.Append(column);
  }
  ValueListContext list(context_, item_, 0, Objects({kOne, kNine}), nullptr);
  ASSERT_EQ(list.PrepareColumns(context_), S_OK);
  list.filter_texts[2] = WytGuiBase::AnsiStr("x");
  list.has_filter_texts = true;
  list.column_sort_directions[3] = 2;
  const RowLoadPlan plan = list.PlanRowLoads(context_);
  const auto columns = [](const std::vector<PlannedCell>& cells) {
    std::vector<std::uint32_t> positions;
    for (const PlannedCell& cell : cells) positions.push_back(cell.column);
    return positions;
  };
  EXPECT_EQ(columns(plan.cells), (std::vector<std::uint32_t>{2, 0, 1, 3}));
  EXPECT_EQ(columns(plan.passes[0]), (std::vector<std::uint32_t>{2, 0, 3}))
      << "filtered, first, sorted";
  EXPECT_EQ(columns(plan.passes[1]), (std::vector<std::uint32_t>{1}));
  EXPECT_TRUE(plan.cells[0].filter.has_value() && !plan.cells[1].filter.has_value());

  // A widget list keeps its first column: the others load on neither pass.
  list.column_count = 1;
  bool hidden = false;
  for (const bool second_pass : {false, true}) {
    ASSERT_EQ(list.LoadRowValues(context_, hidden, 1, false, second_pass, false, plan), S_OK);
  }
  EXPECT_EQ(TextOf(list.column_values[0][1]), "x");
  for (const std::uint32_t c : {1u, 2u, 3u}) {
    EXPECT_FALSE(JuxLib::HasValue(list.column_values[c][1])) << "column " << c;
  }
}

// Telling definitions about a stored value is separate from loading cells. The second pass loads
// only the pages column, yet the title's definition is notified, because the title cell was loaded
// on the other pass and would be missed otherwise.
TEST_F(ListRowsTest, NotifyingTheDefinitionsWalksEveryColumnOnEachPass) {
  JuxLib::ModelBuilder b;
  // The string attribute class must have the notify attribute before the title's definition can be
  // given a value for it. The pages definition gets none, which is why a single notification is
  // expected.
  b.AddClassAttributes(JuxLib::Meta::kStringAttribute, {JuxId_notifybranchstore});
  b.Set(Documents::kTitle, JuxId_notifybranchstore, JuxLib::CJuxBoolean::FromBool(true));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  std::vector<std::string> notified;
  JuxLib::ActionRegistry::Get().BindBuiltIn(
      JuxId_NotifyBranchValueStored, [&notified](JuxLib::ActionContext& call) {
        // Records the title of the target, so the entry "y" also proves that the call was made on
        // row 1, kFive, and not on row 0.
        notified.push_back(TextOf(call.target.GetAttributeValue(
            call.transaction, JuxLib::Store::Get().MakeObject(Documents::kTitle), 0)));
        return S_OK;
      });
  auto* pages = new ColumnItem(0);
  ASSERT_EQ(pages->attribute_path.Append(Object(Documents::kPages), true, 0), S_OK);
  pages->name = WytGuiBase::AnsiStr("pages");
  item_.children.Append(pages);
  ValueListContext list(context_, item_, 0, Objects({kOne, kFive}), nullptr);
  ASSERT_EQ(list.PrepareColumns(context_), S_OK);
  // Definitions are assigned to the column items directly; the list reaches them through its
  // columns when it notifies.
  title_->definition = Object(Documents::kTitle);
  pages->definition = Object(Documents::kPages);
  const RowLoadPlan plan = list.PlanRowLoads(context_);
  bool hidden = false;
  ASSERT_EQ(list.LoadRowValues(context_, hidden, 1, false, true, true, plan), S_OK);
  EXPECT_EQ(notified, (std::vector<std::string>{"y"})) << "the title, though it loads first";
  EXPECT_EQ(list.column_values[1][1].ToInteger(), 5) << "the second pass";
  EXPECT_FALSE(JuxLib::HasValue(list.column_values[0][1])) << "the first pass's column";
}

// Three condition entries stand against a single column, so a loop bounded by column_count would
// miss the last. The set conditions must all hold: kFive has enough pages but is titled "y", kOne
// is titled "x" but fails on its pages, and only row 2 passes both.
TEST_F(ListRowsTest, EverySetColumnConditionFiltersAlsoBeyondTheColumnCount) {
  ValueListContext list(context_, item_, 0, Objects({kOne, kFive, kNine}), nullptr);
  ASSERT_EQ(list.PrepareColumns(context_), S_OK);
  ASSERT_EQ(list.column_count, 1u);
  // The one column added two conditions; a blank one between adds none.
  const CJuxValue conditions[] = {Text(".pages > 2"), CJuxValue(), Text(".title = 'x'")};
  list.filter_conditions = CJuxValueArray::FromValues(conditions, 3);
  list.has_filter_conditions = true;
  ASSERT_EQ(list.PrepareData(context_), S_OK);
  EXPECT_EQ(Shown(list), (std::vector<std::uint32_t>{2})) << "nine pages, titled \"x\"";
  EXPECT_TRUE(list.filtered);
}

// A widget list is cut in rows and columns, a placeholder list in rows alone. MaxRows may be text,
// as "5" is here; left blank it gives 15 rows, and a negative number gives no limit. Printing
// lifts the limits of both kinds. The total stays 40 throughout.
TEST_F(ListRowsTest, WidgetAndPlaceholderListsAreLimitedUnlessPrinted) {
  const struct {
    const char* what;
    std::int32_t value_kind;
    std::int64_t widget_size;
    bool placeholder;
    CJuxValue max_rows;
    bool print;
    std::uint32_t rows;
    std::uint32_t total;
    std::uint32_t columns;
  } cases[] = {
      {"a widget of 40 rows", 7, 9940, false, CJuxValue(), false, 15, 40, 1},
      {"a placeholder list with MaxRows 5", 0, 0, true, Text("5"), false, 5, 40, 2},
      {"a placeholder list by default", 0, 0, true, CJuxValue(), false, 15, 40, 2},
      {"a negative limit", 0, 0, true, JuxLib::CJuxInteger::FromInt64(-3), false, 40, 40, 2},
      {"printed", 7, 9940, true, Text("5"), true, 40, 40, 2},
  };
  auto* pages = new ColumnItem(0);
  ASSERT_EQ(pages->attribute_path.Append(Object(Documents::kPages), true, 0), S_OK);
  pages->name = WytGuiBase::AnsiStr("pages");
  item_.children.Append(pages);
  for (const auto& c : cases) {
    // The value kind, the widget size and the option are in place before the list is built from
    // the context and prepared, as these decide the limits.
    context_.value_kind = c.value_kind;
    SetVariable("sys_ctrlwidgetsize", JuxLib::CJuxInteger::FromInt64(c.widget_size));
    SetOption("MaxRows", c.max_rows);
    ValueListContext list(context_, item_, 0, Rows(40, kFive), nullptr);
    ASSERT_EQ(list.PrepareColumns(context_), S_OK);
    list.placeholder = c.placeholder;
    list.print_mode = c.print;
    ASSERT_EQ(list.PrepareData(context_), S_OK) << c.what;
    EXPECT_EQ(list.row_count, c.rows) << c.what;
    EXPECT_EQ(list.total_count, c.total) << c.what;
    EXPECT_EQ(list.column_count, c.columns) << c.what;
    if (c.print) {
      // Row 39 is the last one and column 1 neither the first nor sorted or filtered, so this is
      // the cell a limited load would leave out.
      EXPECT_EQ(list.column_values[1][39].ToInteger(), 5) << "printed: every cell";
    }
  }
}

// The page holds rows 10 to 19. The pages column neither sorts nor filters, so it is read for row
// 15 but not for row 0, while the first column is read for rows off the page too.
TEST_F(ListRowsTest, OnlyTheShownPageLoadsTheCellsNothingSortsOrFilters) {
  auto* pages = new ColumnItem(0);
  ASSERT_EQ(pages->attribute_path.Append(Object(Documents::kPages), true, 0), S_OK);
  pages->name = WytGuiBase::AnsiStr("pages");
  item_.children.Append(pages);
  ValueListContext list(context_, item_, 0, Rows(30, kFive), nullptr);
  ASSERT_EQ(list.PrepareColumns(context_), S_OK);
  // Page comes after PrepareColumns and before PrepareData, which needs the window to choose the
  // rows whose remaining cells are loaded.
  Page(list, 30, 10, 10);
  ASSERT_EQ(list.PrepareData(context_), S_OK);
  EXPECT_EQ(TextOf(list.column_values[0][0]), "y") << "the first column, every row";
  EXPECT_FALSE(JuxLib::HasValue(list.column_values[1][0])) << "off the page";
  EXPECT_EQ(list.column_values[1][15].ToInteger(), 5) << "on the page";
}

TEST_F(ListRowsTest, ACardShowsItsRowThroughTheViewsOfItsCodeInsideItsWindow) {
  const struct {
    const char* code;
    std::vector<std::string> views;
  } cases[] = {
      {"pg", {"DIVEREV@1.1:PagesView", "DIVEREV@1.1:ContentView"}},
      {"co", {"DIVEREV@1.1:ContentView"}},
      {"tn", {"DIVEREV@1.1:ThumbView"}},
      {"cv", {"DIVEREV@1.1:CardView"}},
      {"pv", {"DIVEREV@1.1:CardView"}},
  };
  for (const auto& c : cases) {
    // The view names come back as character pointers; they are copied into strings so that the
    // comparison is of text and not of addresses.
    const std::vector<const char*> views = CardViewsFor(c.code);
    EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), c.views) << c.code;
  }
  // The window includes its start and excludes its end: of 20 to 40, rows 20 and 39 are in, 19 and
  // 40 out. A window of 0 and 0 is no window and lets any row through.
  EXPECT_FALSE(IsInCardWindow(19, 20, 40));
  EXPECT_TRUE(IsInCardWindow(20, 20, 40));
  EXPECT_TRUE(IsInCardWindow(39, 20, 40));
  EXPECT_FALSE(IsInCardWindow(40, 20, 40));
  EXPECT_TRUE(IsInCardWindow(40, 0, 0)) << "no window";
}

// A pending selection carries the definition it is meant for. It is handed out for that definition
// and comes back empty for another one or for a null pointer.
TEST_F(ListRowsTest, APendingSelectionServesTheListItIsMeantFor) {
  PendingSelection pending{CJuxValueArray::FromValue(Objects({kNine})), Object(Documents::kTitle)};
  EXPECT_EQ(TakePendingSelection(&pending, Object(Documents::kTitle)).GetCount(), 1u);
  EXPECT_EQ(TakePendingSelection(&pending, Object(Documents::kPages)).GetCount(), 0u);
  EXPECT_EQ(TakePendingSelection(nullptr, Object(Documents::kTitle)).GetCount(), 0u);
  // A blank definition makes the selection serve any list, which the read through item_ below
  // relies on too.
  pending.attribute_definition = JuxLib::CJuxObject();
  EXPECT_EQ(TakePendingSelection(&pending, Object(Documents::kPages)).GetCount(), 1u);
  // Taking gives the selection out without emptying it, so the same pending selection can be asked
  // for again, as the next step does.
  EXPECT_EQ(pending.selection.GetCount(), 1u) << "it stays";

  CJuxValue selection;
  CJuxValue force;
  // The item's selection comes from the pending one and is reported as forced, which makes a list
  // search all its pages for it and not just the current one.
  ASSERT_EQ(ReadItemSelection(item_, context_, &pending, selection, force), S_OK);
  EXPECT_EQ(selection.GetValueCount(), 1u);
  EXPECT_TRUE(force.ToBoolean()) << "a pending selection is forced";
}

}  // namespace

// The column step of a list: which column items become columns, where the
// column settings' filters are filed, and the sort, group and paging it
// decides.
#include "lists/context/listcolumns.h"

#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "lists/context/valuelistcontext.h"
#include "viewtree/setup/itemsettings.h"
#include "viewtree/testing/evaluationtest.h"
#include "viewtree/tree/columnitem.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::ObjectId;

// A column of `attribute` with an own sort.
struct OwnColumn {
  ObjectId attribute;
  // The cases below take 1 as ascending and 2 as descending; 0 gives the column no sort of its
  // own.
  std::int32_t direction = 0;
  // AddColumn hands this on as the column item's sort_number. The tests here leave it at 0 and
  // group through column setting entries instead.
  std::int32_t group = 0;
};

// Each test puts column items under item_ with AddColumn, makes a ValueListContext on that item,
// appends column setting entries where it needs them, and then calls PrepareColumns. The entries
// have to be appended before that call, because it is the step that files their filters and sorts.
class ListColumnsTest : public EvaluationTest {
 protected:
  void SetUp() override {
    EvaluationTest::SetUp();
    item_.settings.base0 = true;  // the list setting: sorted and paged
  }
  // The registry is reached through a static Get() and outlives the fixture, so without the reset
  // one test's actions would still be there for the next.
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  // Fills in the name, the attribute, a path of one step and the reference, so that the column can
  // be matched with an Entry of the same attribute. The new item joins item_.children, and the
  // returned pointer holds until DeleteOwned() is called there.
  ColumnItem* AddColumn(const OwnColumn& own) {
    auto* column = new ColumnItem(0);
    const JuxLib::CJuxObject attribute = Object(own.attribute);
    column->name = WytGuiBase::AnsiStr(std::to_string(own.attribute).c_str());
    column->attribute = attribute;
    column->definition = attribute;
    EXPECT_EQ(column->attribute_path.Append(attribute, true, 0), S_OK);
    column->column_reference = JuxLib::CJuxString::ToAnsiStr(attribute.GetSimpleReference());
    column->sort_direction = own.direction;
    column->sort_number = own.group;
    item_.children.Append(column);
    return column;
  }
  // A column setting entry of `attribute` with a filter text, a condition
  // and a sort.
  static CJuxValue Entry(ObjectId attribute, const char* filter, const char* condition,
                         std::int64_t direction = 0, std::int64_t number = 0,
                         std::int64_t position = -1) {
    CJuxAggregate entry = CJuxAggregate::Create(*JuxRef_ColumnSetting());
    // The path is a list even for one attribute. Its single step matches the one-step path that
    // AddColumn gives a column.
    EXPECT_EQ(
        entry.SetAttribute(*JuxRef_columnpath(), CJuxValueArray::FromObject(Object(attribute))),
        S_OK);
    // A blank text leaves the attribute unset instead of storing an empty string, so an entry can
    // carry a filter, a condition, both or neither.
    if (*filter != '\0') {
      EXPECT_EQ(entry.SetAttributeValue(Object(JuxId_criteriontext), Text(filter)), S_OK);
    }
    if (*condition != '\0') {
      EXPECT_EQ(entry.SetAttributeValue(*JuxRef_criterioncondition(), Text(condition)), S_OK);
    }
    // Direction 0 leaves out the group and the position too. The default position of -1 is
    // therefore not stored by the tests here: each call that gives a direction also gives a
    // position.
    if (direction != 0) {
      EXPECT_EQ(
          entry.SetAttributeValue(*JuxRef_columnsort(), JuxLib::CJuxEnum::FromInt64(direction)),
          S_OK);
      EXPECT_EQ(entry.SetAttributeValue(*JuxRef_columngroup(), JuxLib::CJuxEnum::FromInt64(number)),
                S_OK);
      // The sort position is kept under fieldlayout and counts from 0, so the entry with 0 decides
      // the first sort column.
      EXPECT_EQ(
          entry.SetAttributeValue(*JuxRef_fieldlayout(), JuxLib::CJuxInteger::FromInt64(position)),
          S_OK);
    }
    return entry;
  }
  static std::vector<std::string> Texts(const CJuxValueArray& list) {
    std::vector<std::string> texts;
    for (std::uint32_t i = 0; i < list.GetCount(); ++i) texts.push_back(TextOf(list[i]));
    return texts;
  }
};

// With 120 title columns the limit of 100 is passed, and the step still answers S_OK: the surplus
// is dropped, not reported. The same attribute counts as a new column each time it appears.
TEST_F(ListColumnsTest, AtMostAHundredNamedReadableColumnItemsBecomeColumns) {
  for (int i = 0; i < 120; ++i) AddColumn({Documents::kTitle});
  ColumnItem* unnamed = AddColumn({Documents::kPages});
  unnamed->name = WytGuiBase::AnsiStr();
  ValueListContext list(context_, item_, 0, Objects({kOne}), &item_.settings);
  ASSERT_EQ(list.PrepareColumns(context_), S_OK);
  EXPECT_EQ(list.column_count, 100u);
  EXPECT_EQ(list.columns.size(), 100u);
}

// Filter texts are filed by column index, so the pages' "5" lands in slot 0 although a title entry
// comes first. Conditions go into one flat list in the order of the entries, which SetConditions
// in listdata.cpp later passes on whole.
TEST_F(ListColumnsTest, FiltersAreFiledByColumnAndEveryConditionIsKept) {
  AddColumn({Documents::kPages});
  AddColumn({Documents::kTitle});
  ValueListContext list(context_, item_, 0, Objects({kOne, kFive}), &item_.settings);
  // The entries stand in another order than the columns; the title has two.
  ASSERT_EQ(list.column_settings.Append(Entry(Documents::kTitle, "x", "$ = 'x'")), S_OK);
  // This entry has no condition and must add no blank element, which is why two conditions are
  // expected from three entries.
  ASSERT_EQ(list.column_settings.Append(Entry(Documents::kPages, "5", "")), S_OK);
  // The blank filter text of this second title entry must not wipe the "x" that the first one
  // filed.
  ASSERT_EQ(list.column_settings.Append(Entry(Documents::kTitle, "", "$ <> 'y'")), S_OK);
  ASSERT_EQ(list.PrepareColumns(context_), S_OK);
  EXPECT_EQ(list.filter_texts[0].View(), "5") << "the pages column";
  EXPECT_EQ(list.filter_texts[1].View(), "x") << "the title column";
  EXPECT_TRUE(list.has_filter_texts);
  EXPECT_EQ(Texts(list.filter_conditions), (std::vector<std::string>{"$ = 'x'", "$ <> 'y'"}))
      << "both of the title's";
  EXPECT_TRUE(list.has_filter_conditions);
}

// One and the same entry filters a list defined by the title attribute and is ignored by a list
// defined by an aggregate attribute. With both flags false, PrepareData neither evaluates
// conditions nor hides rows by text.
TEST_F(ListColumnsTest, AnAggregateListFiltersNoColumn) {
  constexpr ObjectId kRowType = JuxLib::MakeId(500, 7776);
  constexpr ObjectId kRows = JuxLib::MakeId(500, 7777);
  JuxLib::ModelBuilder b;
  b.SetEntry("aggregatelist");
  b.AggregateType(kRowType, "Row", {Documents::kTitle, Documents::kPages});
  b.Attribute(kRows, "rows", JuxLib::Meta::kAggregateAttribute, kRowType, true);
  ASSERT_TRUE(b.Commit()) << b.GetError();
  for (const ObjectId definition : {Documents::kTitle, kRows}) {
    // Without this the columns of the first round would stay in front of the new one. The earlier
    // list, which pointed to them, has already gone out of scope.
    item_.children.DeleteOwned();
    item_.definition = Object(definition);
    AddColumn({Documents::kPages});
    ValueListContext list(context_, item_, 0, Objects({kOne}), &item_.settings);
    ASSERT_EQ(list.column_settings.Append(Entry(Documents::kPages, "5", "$ = 5")), S_OK);
    ASSERT_EQ(list.PrepareColumns(context_), S_OK);
    EXPECT_EQ(list.has_filter_texts, definition != kRows) << definition;
    EXPECT_EQ(list.has_filter_conditions, definition != kRows) << definition;
  }
}

// The mapping is checked both ways: sort_columns gives the column at a position,
// column_sort_positions the position of a column. In the group case the pages entry has position 0
// and the pages are column 1, so sort_columns starts with 1 and column_sort_positions[1] is 0.
TEST_F(ListColumnsTest, SortPositionsComeFromTheEntriesElseTheColumnsOwnDirections) {
  // Kernel attributes: their column texts are their simple references,
  // which hold no ":".
  const ObjectId title = JuxId_objlabel;
  const ObjectId pages = JuxId_langcode;
  const ObjectId amount = JuxId_currencyamount;
  struct Expected {
    std::uint32_t column;
    bool ascending;
  };
  const struct {
    const char* what;
    std::vector<OwnColumn> columns;
    std::vector<CJuxValue> entries;
    bool header;
    std::vector<Expected> sorted;
    // Group 2 on position 0 gives a count of 1; group 3 on position 1, behind an ungrouped first
    // position, gives 0.
    std::uint32_t groups;
  } cases[] = {
      {"an entry ascending",
       {{title}, {pages}},
       {Entry(pages, "", "", 1, 0, 0)},
       true,
       {{1, true}},
       0},
      {"descending with group 2 first: a group column",
       {{title}, {pages}},
       {Entry(pages, "", "", 2, 2, 0), Entry(title, "", "", 1, 0, 1)},
       true,
       {{1, false}, {0, true}},
       1},
      {"a group on the second position only is ignored",
       {{title}, {pages}},
       {Entry(pages, "", "", 1, 0, 0), Entry(title, "", "", 2, 3, 1)},
       true,
       {{1, true}, {0, false}},
       0},
      {"own directions when the header is hidden",
       {{title, 2}, {pages, 1}},
       {},
       false,
       {{0, false}, {1, true}},
       0},
      {"own directions under a shown header: no sort at all",
       {{title, 2}, {pages}},
       {},
       true,
       {},
       0},
      {"the currency amount sorts as a number", {{amount, 1}}, {}, false, {{0, true}}, 0},
  };
  for (const auto& c : cases) {
    item_.children.DeleteOwned();
    for (const OwnColumn& own : c.columns) AddColumn(own);
    ValueListContext list(context_, item_, 0, Objects({kOne, kFive}), &item_.settings);
    // PrepareParameters decides this flag in a full run. The test skips that step, so it sets the
    // flag by hand before PrepareColumns needs it.
    list.show_list_header = c.header;
    for (const CJuxValue& entry : c.entries) ASSERT_EQ(list.column_settings.Append(entry), S_OK);
    ASSERT_EQ(list.PrepareColumns(context_), S_OK) << c.what;
    // The loop below indexes the list's sort arrays by the expected positions, so a wrong count
    // has to end the test first.
    ASSERT_EQ(list.sort_count, c.sorted.size()) << c.what;
    for (std::size_t p = 0; p < c.sorted.size(); ++p) {
      EXPECT_EQ(list.sort_columns[p], c.sorted[p].column) << c.what;
      EXPECT_EQ(list.ascending[p] != 0, c.sorted[p].ascending) << c.what;
      EXPECT_EQ(list.column_sort_positions[c.sorted[p].column], static_cast<std::int32_t>(p))
          << c.what;
    }
    EXPECT_EQ(list.group_count, c.groups) << c.what;
    // TakeSortKeys fills text keys for kText positions alone; a number key is left with the cell
    // values.
    if (c.columns[0].attribute == amount) {
      EXPECT_EQ(list.key_kinds[0], SortKeyKind::kNumber) << c.what;
    }
  }
}

// The sort of an unmatched entry is dropped, not moved to another column. The title's direction
// stays 0, which LoadsEarly also reads when it decides which cells load with every row.
TEST_F(ListColumnsTest, AnEntryNamingNoColumnSortsNothing) {
  AddColumn({Documents::kTitle});
  ValueListContext list(context_, item_, 0, Objects({kOne}), &item_.settings);
  ASSERT_EQ(list.column_settings.Append(Entry(Documents::kPages, "", "", 1, 0, 0)), S_OK);
  ASSERT_EQ(list.PrepareColumns(context_), S_OK);
  EXPECT_EQ(list.sort_count, 0u);
  EXPECT_EQ(list.column_sort_directions[0], 0);
}

TEST_F(ListColumnsTest, AGroupedListIsNeverPaged) {
  // Set once for both rounds, so that the group is the one thing that can switch paging off in the
  // second.
  ASSERT_EQ(context_.dispatcher_options.Append(JuxLib::CJuxEnum::FromInt64(7)), S_OK);
  for (const bool grouped : {false, true}) {
    item_.children.DeleteOwned();
    AddColumn({JuxId_objlabel});
    ValueListContext list(context_, item_, 0, Objects({kOne, kFive}), &item_.settings);
    ASSERT_EQ(list.column_settings.Append(Entry(JuxId_objlabel, "", "", 1, grouped ? 2 : 0, 0)),
              S_OK);
    ASSERT_EQ(list.PrepareColumns(context_), S_OK);
    EXPECT_EQ(list.paging, !grouped) << (grouped ? "grouped" : "plain");
  }
}

// The local settings object does not share the fixture's base0, so it starts unmarked and gives 1,
// as a null pointer does.
TEST_F(ListColumnsTest, TheSelectionModeIsTheSettingsNumberElseItsFlag) {
  EXPECT_EQ(SelectionModeFromSettings(nullptr).ToInteger(), 1);
  ItemSettings settings;
  EXPECT_EQ(SelectionModeFromSettings(&settings).ToInteger(), 1);
  settings.base0 = true;
  EXPECT_EQ(SelectionModeFromSettings(&settings).ToInteger(), 3) << "a marked list";
}

}  // namespace

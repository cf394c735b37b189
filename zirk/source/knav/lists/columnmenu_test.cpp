// The column menu on the recording site: the entries each column state
// allows, the road of a sort from the menu to the head entry written next,
// and keys that would end the menu's script strings.
#include "framework/testdata/goldenfile.h"
#include "lists/testdata/sortfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
namespace column_menu {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::ObjectId;
using knav_testing::Boolean;
using knav_testing::Integer;
using knav_testing::Text;
using knav_testing::ValueList;
using Switches = CXMLListView::ColumnMenuSwitches;

constexpr ObjectId kSumMenu = JuxLib::MakeId(500, 9877);
constexpr std::uint64_t kSortable = 1ull << 19;

// Adds to the sort fixture one step that writes a column's menu and reads its entries back.
class ColumnMenuTest : public knav_testing::SortFixture {
 protected:
  // A failed write is reported with its key but doesn't end the test; the entries are then read
  // from whatever XML the site holds.
  std::vector<std::string> Menu(CXMLListView& list, const char* key, const Switches& switches) {
    EXPECT_EQ(list.WriteColumnMenu(request, site->customization, key, switches), S_OK) << key;
    return Entries(site->Xml());
  }
};

// Compares whole entries, so the leading number, the verb, the key and the trailing part must all
// match. "5|SORTUP:b|5001" is not found in a menu that offers "5|SORTUP:b:1|5001".
bool Holds(const std::vector<std::string>& entries, const std::string& entry) {
  return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

// Sets the first switch, columns_changeable, and leaves the rest at their defaults. The tables
// below rely on the member order: changeable, hide sort, hide group, client sort, client sort
// mode, no fixing.
constexpr Switches kChangeable{true};

// Runs one table of column states through WriteColumnMenu. A row picks a column layout, a key,
// switches, a column limit and a view kind, then lists entries the menu must hold and entries it
// must not. Entries in neither list are not checked, so a row names just what its state decides.
TEST_F(ColumnMenuTest, TheEntriesTheColumnsStateAllows) {
  JuxLib::ModelBuilder b;
  b.Object(kSumMenu, kMenuClass, "summenu");
  ASSERT_TRUE(b.Commit()) << b.GetError();
  // The scripted answer has two levels: an outer "Calculate" entry whose menuentries hold the
  // single "Sum" entry, which points at kSumMenu.
  CJuxDictionary calculations = JuxLib::CJuxRuntime::CreateDictionary();
  CJuxDictionary sum = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(sum.SetEntryValue("menutext", Text("Sum")), S_OK);
  ASSERT_EQ(sum.SetEntryValue("menuobject", Object(kSumMenu)), S_OK);
  ASSERT_EQ(calculations.SetEntryValue("menutext", Text("Calculate")), S_OK);
  ASSERT_EQ(calculations.SetEntry("menuentries", ValueList({sum})), S_OK);
  // The lambda holds calculations by reference, so the dictionary must outlive every menu written
  // in this test; both are locals of the same function body.
  Script(JuxId_GetCalculationMenu, [&](JuxLib::CJuxMethod& m) { Answer(m, 2, calculations); });
  // The calculation command carries the object's address, so the expected entry is put together
  // from the model's address instead of a fixed text.
  const std::string sum_address =
      JuxLib::CJuxString::ConvertToString(knav_testing::Model(kSumMenu).GetAddress());

  // Names the layouts that the switch in the loop builds. Several rows share one layout and differ
  // in key, switches or limit.
  enum Columns { kThree, kOne, kFive, kFixedFirst, kGrouped, kFiltered, kFuzzy, kFilterHidden };
  const struct {
    const char* what;
    Columns columns;
    const char* key;
    Switches switches;
    std::int64_t limit;
    const char* view_kind;  // nullptr: none
    std::vector<std::string> present;
    std::vector<std::string> absent;
  } cases[] = {
      {"first column: no calculation, no move left",
       kThree,
       "a",
       kChangeable,
       50,
       nullptr,
       {"4|SORTRM:a|5001", "2|COLUMN_RIGHT:a|5001", "2|COLUMN_DEL:a|5001"},
       {"menu:Calculate", "2|COLUMN_LEFT:a|5001"}},
      {"a middle column: the kernel's calculation entries",
       kThree,
       "b",
       kChangeable,
       50,
       nullptr,
       {"menu:Calculate", "2|COLUMN_CALCULATE:b|" + sum_address + "|5001", "5|SORTUP:b|5001",
        "4|SORTRM:b|5001", "5|zirklist.colFilter(true)|-"},
       {}},
      {"last column: no move right",
       kThree,
       "c",
       kChangeable,
       50,
       nullptr,
       {"2|COLUMN_LEFT:c|5001"},
       {"2|COLUMN_RIGHT:c|5001"}},
      {"the only column: neither move nor delete, still add",
       kOne,
       "a",
       kChangeable,
       50,
       nullptr,
       {"1|zirklist.addCol(null, &apos;a&apos;)|-"},
       {"menu:Move column", "2|COLUMN_DEL:a|5001"}},
      {"the browser sorts: the direction notifies it with the index",
       kThree,
       "b",
       Switches{true, false, false, true, 2},
       50,
       nullptr,
       {"5|notify control:ASCENDING|1|-", "4|notify control:DESCENDING|1|-",
        "5|notify control:UNORDERED|1|-"},
       {"5|SORTUP:b|5001", "5|SORTDN:b|5001"}},
      {"ascending and grouped by year: the group kept in every sort verb",
       kGrouped,
       "b",
       kChangeable,
       50,
       nullptr,
       {"4|SORTRM:b:203|5001", "5|SORTDN:b:203|5001", "5|SORTRM:b:203|5001", "4|SORTRM:b|5001",
        "5|SORTUP:b:1|5001", "5|SORTRM:b:203|5001"},
       {"5|SORTUP:b:203|5001"}},
      {"sort hidden: no group choices either",
       kThree,
       "b",
       Switches{true, true, false},
       50,
       nullptr,
       {"menu:Column width"},
       {"menu:Sort", "menu:Group"}},
      {"group hidden only",
       kThree,
       "b",
       Switches{true, false, true},
       50,
       nullptr,
       {"menu:Sort"},
       {"menu:Group"}},
      {"as many columns as the limit: no add",
       kThree,
       "c",
       kChangeable,
       3,
       nullptr,
       {"2|COLUMN_DEL:c|5001"},
       {"1|zirklist.addCol(null, &apos;c&apos;)|-"}},
      {"one below the limit: the plain and the object's add",
       kThree,
       "c",
       kChangeable,
       4,
       nullptr,
       {"1|zirklist.addCol(null, &apos;c&apos;)|-",
        "1|zirklist.addCol(null, &apos;c&apos;, &apos;OBJECT:" +
            JuxLib::CJuxString::ConvertToString(knav_testing::Model(kAuthor).GetAddress()) +
            "&apos;)|-"},
       {}},
      {"a card view: no move, delete and add by the counts",
       kThree,
       "b",
       kChangeable,
       50,
       "cv",
       {"2|COLUMN_DEL:b|5001", "1|zirklist.addCol(null, &apos;b&apos;)|-"},
       {"menu:Move column", "5|FIX_COLUMN:b|5001"}},
      {"not changeable: no column commands",
       kThree,
       "b",
       Switches{},
       50,
       nullptr,
       {},
       {"menu:Move column", "2|COLUMN_DEL:b|5001", "1|zirklist.addCol(null, &apos;b&apos;)|-"}},
      {"three columns, the first: it may be fixed",
       kThree,
       "a",
       kChangeable,
       50,
       nullptr,
       {"5|FIX_COLUMN:a|5001"},
       {}},
      {"the last two are never fixed",
       kFive,
       "d",
       kChangeable,
       50,
       nullptr,
       {},
       {"5|FIX_COLUMN:d|5001"}},
      {"a fixed column is unfixed",
       kFixedFirst,
       "a",
       kChangeable,
       50,
       nullptr,
       {"4|UNFIX_COLUMN:a|5001"},
       {}},
      {"no fixing asked",
       kFixedFirst,
       "a",
       Switches{true, false, false, false, 0, true},
       50,
       nullptr,
       {},
       {"4|UNFIX_COLUMN:a|5001", "5|FIX_COLUMN:a|5001"}},
      {"fewer than three columns: no fix",
       kOne,
       "a",
       kChangeable,
       50,
       nullptr,
       {},
       {"5|FIX_COLUMN:a|5001"}},
      {"a filtered column turns its filter off",
       kFiltered,
       "b",
       kChangeable,
       50,
       nullptr,
       {"4|zirklist.colFilter(false)|-"},
       {}},
      {"only a fuzzy column: sort, group and widths alone",
       kFuzzy,
       "c",
       kChangeable,
       50,
       nullptr,
       {"menu:Sort", "5|SORTUP:c|5001", "4|SORTRM:c|5001", "5|SORTRM:c|5001", "menu:Group",
        "menu:Column width"},
       {"menu:Calculate", "5|zirklist.colFilter(true)|-", "menu:Move column", "2|COLUMN_DEL:c|5001",
        "1|zirklist.addCol(null, &apos;c&apos;)|-"}},
      {"a key naming no column: unsorted, ungrouped, at the empty fuzzy lookup's 0",
       kThree,
       "zz",
       kChangeable,
       50,
       nullptr,
       {"4|SORTRM:zz|5001", "5|SORTUP:zz|5001", "2|COLUMN_RIGHT:zz|5001",
        "5|zirklist.colFilter(true)|-"},
       {"2|COLUMN_LEFT:zz|5001", "menu:Calculate", "5|FIX_COLUMN:zz|5001"}},
      // Last: the switch stays on the definition.
      {"the definition hides the filter",
       kFilterHidden,
       "b",
       kChangeable,
       50,
       nullptr,
       {"menu:Calculate"},
       {"5|zirklist.colFilter(true)|-"}},
  };
  // Each row gets its own customization and a newly bound list. Model changes are not undone
  // between rows, which is why row order matters. A failed ASSERT in the switch ends the whole
  // test, while a failed EXPECT lets the next rows run.
  for (const auto& c : cases) {
    switch (c.columns) {
      case kThree:
        // The second argument of Column is the sort direction, so the first column is sorted
        // ascending and the other two are unsorted.
        Customize({Column({kTitle}, 1), Column({kCreated}), Column({kAuthor})});
        break;
      case kOne:
        Customize({Column({kTitle}, 1)});
        break;
      // Key "d" is the fourth column, index 3. With five columns an index must be below 5 - 2 = 3
      // to be fixable, so "d" is the first one refused.
      case kFive:
        Customize({Column({kTitle}), Column({kCreated}), Column({kAuthor}), Column({kPages}),
                   Column({kSize})});
        break;
      // The mark sits on index 0 of three columns, the one index that may be fixed there. The same
      // layout serves the row with no_fixing, where neither the fix nor the unfix entry may
      // appear.
      case kFixedFirst: {
        JuxLib::CJuxAggregate fixed = Column({kTitle});
        ASSERT_EQ(fixed.SetAttributeValue(knav_testing::Model(JuxId_columnfixed), Boolean(true)),
                  S_OK);
        Customize({fixed, Column({kCreated}), Column({kAuthor})});
        break;
      }
      case kGrouped:
        // Direction 1 and group mode 203. The group mode comes back in the expected verbs, as in
        // "SORTDN:b:203", while "SORTUP:b:1" offers another grouping with the direction kept.
        Customize({Column({kTitle}), Column({kCreated}, 1, 203), Column({kAuthor})});
        break;
      // Only the criterion text is set. WriteColumnMenu takes either a text or a condition as a
      // filter, so this alone must turn the filter entry into the one that switches it off.
      case kFiltered: {
        JuxLib::CJuxAggregate filtered = Column({kCreated});
        ASSERT_EQ(
            filtered.SetAttributeValue(knav_testing::Model(JuxId_criteriontext), Text("2026")),
            S_OK);
        Customize({Column({kTitle}), filtered, Column({kAuthor})});
        break;
      }
      // Key "c" names none of the two shown columns, so WriteColumnMenu goes on to read
      // "columnsfuzzy". The fuzzy column is wrapped twice, as a viewcolumns list inside a settings
      // aggregate inside the entry's list. The entry is added after Customize, through the
      // dictionary it returned.
      case kFuzzy: {
        CJuxDictionary customization = Customize({Column({kTitle}), Column({kCreated})});
        JuxLib::CJuxAggregate fuzzy = CreateColumnSettings(Object(kDocuments));
        ASSERT_EQ(fuzzy.SetAttribute(*JuxRef_viewcolumns(), ValueList({Column({kAuthor}, 2)})),
                  S_OK);
        ASSERT_EQ(customization.SetEntry("columnsfuzzy", ValueList({fuzzy})), S_OK);
        break;
      }
      // The class must first be given the attribute, since WriteColumnMenu asks HasAttribute
      // before it reads the value. The second step then sets it to true on kDocuments.
      case kFilterHidden: {
        JuxLib::ModelBuilder hidden;
        hidden.AddClassAttributes(JuxLib::Meta::kObjectAttribute, {JuxId_listfiltered});
        ASSERT_TRUE(hidden.Commit()) << hidden.GetError();
        Model({{kDocuments, JuxId_listfiltered, ValueList({Boolean(true)})}});
        Customize({Column({kTitle}), Column({kCreated}), Column({kAuthor})});
        break;
      }
    }
    // Both members are set for every row, so that the "cv" of the card view row doesn't carry over
    // into the next one.
    site->offer_parent_value = c.view_kind != nullptr;
    site->display_mode = c.view_kind != nullptr ? Text(c.view_kind) : JuxLib::CJuxValue();
    auto list = Bound(kDocuments);
    // Set before the menu is written, because WriteColumnMenu copies the limit into its facts on
    // each call. With three columns, limit 3 drops the add entries and limit 4 keeps them.
    list->column_menu_limit = c.limit;
    const std::vector<std::string> entries = Menu(*list.Get(), c.key, c.switches);
    for (const std::string& entry : c.present)
      EXPECT_TRUE(Holds(entries, entry)) << c.what << entry;
    for (const std::string& entry : c.absent)
      EXPECT_FALSE(Holds(entries, entry)) << c.what << entry;
  }
}

// The Overview's road without the dispatch: the menu of an unsorted column
// offers "SORTUP:" and the key; that sort is stored for the user and in the
// customisation, stamped on the columns, which become the user's and are
// saved; the head entry written next shows the column ascending.
TEST_F(ColumnMenuTest, ASortFromTheColumnMenuReachesTheHeadEntryWrittenNext) {
  // The folder's own columns (column source 2).
  JuxLib::ModelBuilder b;
  // The class gets the attribute before kFolder is given a value for it further down.
  b.AddClassAttributes(JuxId_Object, {JuxId_objectviews});
  ASSERT_TRUE(b.Commit()) << b.GetError();
  JuxLib::CJuxAggregate own = CreateColumnSettings(Object(kDocuments));
  ASSERT_EQ(own.SetAttribute(*JuxRef_viewcolumns(),
                             ValueList({Column({kTitle}), Column({kCreated}), Column({kAuthor})})),
            S_OK);
  Model({{kFolder, JuxId_objectviews, ValueList({own})}});
  // Starts empty, so the columns can't come from the customization and have to be found on the
  // folder.
  CJuxDictionary customization = JuxLib::CJuxRuntime::CreateDictionary();
  site->customization = customization;
  auto list = Bound(kDocuments);
  ASSERT_EQ(list->WriteColumnMenu(request, customization, "a", kChangeable), S_OK);
  // The customization was empty before, so writing the menu is what recorded the source. The sort
  // below changes it from 2 to 0.
  ASSERT_EQ(customization.GetEntryValue("columnsource").ToInteger(), 2);
  // Kept in a local before the menu is written again for the JSON golden, so the entries checked
  // below are those of the first menu.
  const std::string xml = site->Xml();
  knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "columnmenu.xml", xml);
  ASSERT_EQ(list->WriteColumnMenu(request, customization, "a", kChangeable), S_OK);
  knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "columnmenu.json", site->Json());
  const std::vector<std::string> entries = Entries(xml);
  // An ASSERT, since the next two checks index the vector and would read past its end on a shorter
  // menu.
  ASSERT_GE(entries.size(), 2u);
  EXPECT_EQ(entries[0], "menu:Sort");
  EXPECT_EQ(entries[1], "5|SORTUP:a|5001");

  // The verb and the key are the two halves of the "SORTUP:a" the menu offered, passed on by hand
  // in place of the dispatch. The checks that follow look for the same "a:UP:" in the user's
  // store, in the customization and in the saved settings.
  ASSERT_EQ(list->HandleSortCommand(request, customization, "SORTUP", "a"), S_OK);
  EXPECT_EQ(StoredForUser("sort"), std::vector<std::string>{"a:UP:"});
  EXPECT_EQ(Texts(customization.GetEntry("sort")), std::vector<std::string>{"a:UP:"});
  EXPECT_EQ(customization.GetEntryValue("columnsource").ToInteger(), 0);
  EXPECT_EQ(Texts(SavedSettings().GetEntry("sort")), std::vector<std::string>{"a:UP:"});
  // Committing the request's transaction, which holds the user's entry,
  // keeps the saved settings.
  ASSERT_EQ(transaction.Commit(), S_OK);
  EXPECT_EQ(Texts(SavedSettings().GetEntry("sort")), std::vector<std::string>{"a:UP:"});
  EXPECT_EQ(StoredForUser("sort"), std::vector<std::string>{"a:UP:"});

  // The direction is read back from the customization's first column and not written as a
  // constant, so the head entry shows what the sort command really stamped there.
  const JuxLib::CJuxAggregate column =
      JuxLib::CJuxAggregate::FromValue(ColumnsOf(customization)[0]);
  const auto sort_mode = static_cast<std::int32_t>(AggregateGetEnum_columnsort(column).ToInteger());
  // Set just before the head entry is written, so the menus and the sort above ran without it.
  site->flags = kSortable;
  const CJuxValue definition = Object(kTitle);
  ASSERT_EQ(list->WriteHeadEntry(0, 0, &definition, 0, 1, 1, "Title", 0, sort_mode, "a", "a", 0, 0,
                                 1, 0, 3),
            S_OK);
  // Closes the entry begun above before the page is read.
  ASSERT_EQ(list->EndHeadEntry(0, 0, 0), S_OK);
  // Mode 1 is ascending. The branches must then offer the opposite direction for the same key; the
  // bars on both sides of "SORTDN:a" keep a longer key or an added group from matching.
  EXPECT_EQ(AttributeOf(Page(), "HeadEntry", "sortmode"), "1");
  EXPECT_TRUE(std::any_of(site->branches.begin(), site->branches.end(), [](const std::string& b) {
    return b.find("|SORTDN:a|") != std::string::npos;
  })) << ::testing::PrintToString(site->branches);
}

// Keys that would end a script string, or the script element around it,
// stay the bodies of their strings: menuscripts.js runs each script of
// these goldens and finds one call with the key and address as given.
TEST_F(ColumnMenuTest, AKeyHoldingQuotesBracketsAndAScriptEndStaysItsStringsBody) {
  // The key used first matches none of these columns, so its menu is that of an unknown column.
  // The key still reaches the entries, because WriteColumnMenu takes it from its argument and not
  // from a column.
  Customize({Column({kTitle}), Column({kCreated}), Column({kAuthor})});
  auto list = Bound(kDocuments);
  ASSERT_EQ(list->WriteColumnMenu(request, site->customization, "x'y)z</script>\nw", kChangeable),
            S_OK);
  knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "columnmenu.badkey.json", site->Json());
  // One above the three columns, so there is room to add and the menu includes the add entry that
  // carries the object's address. A limit of 3 would leave that script out of the golden.
  list->column_menu_limit = 4;
  ASSERT_EQ(list->WriteColumnMenu(request, site->customization, "c", kChangeable), S_OK);
  knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "columnmenu.object.json", site->Json());
}

}  // namespace column_menu
}  // namespace

// The list view's sort commands and sort menu on the recording site, with
// the stand-in's list-setting entries and user settings: the sort list as
// each verb changes it, where it is kept, when the settings are saved, and
// the columns the sort menu offers.
#include "lists/testdata/sortfixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
namespace sort_commands {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using knav_testing::Integer;
using knav_testing::Text;
using knav_testing::ValueList;
using SortTexts = std::vector<std::string>;

// The customization holds the state a sort command changes; a list view from Bound acts on it
// through the fixture's request and transaction. Column keys run in column order: kTitle is "a",
// kCreated "b" and kAuthor "c". A sort entry reads key, direction and group mode between colons,
// so "c:UP:1" is c ascending in group mode 1 and "a:UP:" is ungrouped. The lone entry "!" marks a
// list that is deliberately unsorted.
class SortCommandTest : public knav_testing::SortFixture {
 protected:
  // Keeps `entries` as the user's sort list of the folder's documents.
  void StoreSort(const SortTexts& entries, const char* name = "sort") {
    CJuxValueArray values;
    // A failed ASSERT here leaves only this helper; the calling test runs on without the stored
    // list.
    for (const std::string& entry : entries) ASSERT_EQ(values.Append(Text(entry.c_str())), S_OK);
    ASSERT_EQ(CXMLListView::StoreUserListSetting(transaction, kBranch, FolderKey(), name, values),
              S_OK);
  }

  // The column's own sort attribute as a number: 0 unsorted, 1 ascending, 2 descending.
  static std::int64_t Direction(const CJuxValue& column) {
    return AggregateGetEnum_columnsort(CJuxAggregate::FromValue(column)).ToInteger();
  }
};

TEST_F(SortCommandTest, TheSortListAsEachVerbChangesIt) {
  // Grouping entries stand before plain ones when a new entry comes in: "c:1" on a, b gives c, a,
  // b. A column already listed is changed where it stands, even a plain one ahead of a group, as
  // "a:DOWN:" before "c:UP:1" shows. Toggling an unlisted column drops the plain entries but keeps
  // the groups, so c:1, a, b becomes c:1, d. The FRC verbs drop the groups' entries and the plain
  // ones alike. Of the argument "b:201:x" only the key and the 201 reach the entry.
  const struct {
    const char* what;
    SortTexts stored;  // empty: derived from the columns (a ascending)
    const char* verb;
    const char* argument;
    SortTexts sort;
    std::int64_t a_direction;  // the first column's, afterwards
  } cases[] = {
      {"SORTUP on an unsorted list: the mark goes", {"!"}, "SORTUP", "a", {"a:UP:"}, 1},
      {"SORTUP of a new column appends it", {}, "SORTUP", "b", {"a:UP:", "b:UP:"}, 1},
      {"SORTRM of the only entry leaves the mark", {"a:UP:"}, "SORTRM", "a", {"!"}, 0},
      {"SORTRM of an unsorted column changes nothing", {"a:UP:"}, "SORTRM", "b", {"a:UP:"}, 1},
      {"SORTDN of a grouped column keeps its place",
       {"c:UP:1", "a:UP:2", "b:UP:"},
       "SORTDN",
       "a:2",
       {"c:UP:1", "a:DOWN:2", "b:UP:"},
       2},
      {"SORTTOGGLE of an unsorted column: the groups and it",
       {"c:UP:1", "a:UP:", "b:DOWN:"},
       "SORTTOGGLE",
       "d",
       {"c:UP:1", "d:UP:"},
       0},
      {"SORTTOGGLE turns descending to ascending, in place",
       {"a:DOWN:", "c:UP:1"},
       "SORTTOGGLE",
       "a",
       {"a:UP:", "c:UP:1"},
       1},
      {"SORTTOGGLE turns ascending to descending", {"a:UP:"}, "SORTTOGGLE", "a", {"a:DOWN:"}, 2},
      {"a grouping entry goes before the plain ones",
       {"a:UP:", "b:UP:"},
       "SORTUP",
       "c:1",
       {"c:UP:1", "a:UP:", "b:UP:"},
       1},
      {"SORTDNFRC sorts by that column alone",
       {"a:UP:", "b:UP:"},
       "SORTDNFRC",
       "c",
       {"c:DOWN:"},
       0},
      {"SORTUPFRC keeps the group text", {"a:UP:"}, "SORTUPFRC", "b:201:x", {"b:UP:201"}, 0},
      {"another verb keeps the list", {"b:DOWN:"}, "SORTBY", "a", {"b:DOWN:"}, 0},
  };
  for (const auto& c : cases) {
    StartRequest();
    // Column a starts ascending. The SORTBY case relies on this: the stored "b:DOWN:" outranks the
    // column's own sort, so a falls from 1 to 0 although the verb changes nothing.
    const CJuxDictionary customization =
        Customize({Column({kTitle}, 1), Column({kCreated}), Column({kAuthor})});
    if (!c.stored.empty()) StoreSort(c.stored);
    auto list = Bound(kDocuments);
    EXPECT_EQ(list->HandleSortCommand(request, customization, c.verb, c.argument), S_OK) << c.what;
    // The result has to agree in three places: the list stored for the user, the customization's
    // "sort" entry and the direction on the column itself. A command that updated only one would
    // show a different order on the next read.
    EXPECT_EQ(StoredForUser("sort"), c.sort) << c.what;
    EXPECT_EQ(Texts(customization.GetEntry("sort")), c.sort) << c.what;
    EXPECT_EQ(Direction(ColumnsOf(customization)[0]), c.a_direction) << c.what;
  }
}

TEST_F(SortCommandTest, TheColumnsBecomeTheUsersAndAreSavedWhenTheyWereNot) {
  // The settings are saved when the columns came from elsewhere (source 2) or when a sort is
  // removed; a plain SORTUP on source 0 stores the sort list without saving them.
  const struct {
    const char* what;
    std::int64_t column_source;
    const char* verb;
    bool saved;
  } cases[] = {
      {"the user's own columns are not saved on a sort", 0, "SORTUP", false},
      {"columns from elsewhere are saved", 2, "SORTUP", true},
      {"removing a sort saves the user's own", 0, "SORTRM", true},
  };
  for (const auto& c : cases) {
    StartRequest();
    CJuxDictionary customization =
        Customize({Column({kTitle}), Column({kCreated})}, c.column_source);
    // Both group entries are set in each case, since removing a sort must drop them together,
    // while SORTUP has to leave them in place.
    ASSERT_EQ(customization.SetEntry("groups", ValueList({Text("a")})), S_OK);
    ASSERT_EQ(customization.SetEntry("groupsclosed", ValueList({Text("x")})), S_OK);
    auto list = Bound(kDocuments);
    EXPECT_EQ(list->HandleSortCommand(request, customization, c.verb, "a"), S_OK) << c.what;
    // The source ends at 0 whatever it was before, so a later SORTUP counts the columns as the
    // user's own.
    EXPECT_EQ(customization.GetEntryValue("columnsource").ToInteger(), 0) << c.what;
    EXPECT_EQ(JuxLib::HasValue(SavedSettings()), c.saved) << c.what;
    // The string_view compares the characters; comparing the two char pointers would compare
    // addresses.
    const bool removed = std::string_view(c.verb) == "SORTRM";
    EXPECT_EQ(customization.TestEntry("groups"), !removed) << c.what;
    EXPECT_EQ(customization.TestEntry("groupsclosed"), !removed) << c.what;
  }
}

// Only the editable list loses its place: row 40 becomes 0 there and stays 40 on the other pass.
TEST_F(SortCommandTest, AnEditableListStartsAgainAtItsFirstRow) {
  for (const std::uint8_t editable : {0, 1}) {
    CJuxDictionary customization = Customize({Column({kTitle})});
    ASSERT_EQ(customization.SetEntryValue("firstrow", Integer(40)), S_OK);
    site->list_editable = editable;
    auto list = Bound(kDocuments);
    EXPECT_EQ(list->HandleSortCommand(request, customization, "SORTUP", "a"), S_OK);
    EXPECT_EQ(customization.GetEntryValue("firstrow").ToInteger(), editable ? 0 : 40);
  }
}

TEST_F(SortCommandTest, SimpleColumnsKeepTheirSortApart) {
  CJuxDictionary customization = Customize({Column({kTitle})}, 0, "columnssimple");
  // An empty list as the value is enough to turn the command to the simple columns.
  ASSERT_EQ(customization.SetEntry("usesimplecolumns", ValueList({})), S_OK);
  auto list = Bound(kDocuments);
  EXPECT_EQ(list->HandleSortCommand(request, customization, "SORTDN", "a"), S_OK);
  EXPECT_EQ(StoredForUser("sortsimple"), SortTexts{"a:DOWN:"});
  EXPECT_EQ(Texts(customization.GetEntry("sortsimple")), SortTexts{"a:DOWN:"});
  // The ordinary "sort" entry must not appear as a side effect, or sorting the simple columns
  // would also reorder the full ones.
  EXPECT_FALSE(customization.TestEntry("sort"));
  EXPECT_EQ(Direction(ColumnsOf(customization, "columnssimple")[0]), 2);
}

TEST_F(SortCommandTest, WithoutACustomisationNothingHappens) {
  auto list = Bound(kDocuments);
  // A null customization is answered with S_OK, not an error, and no sort list is stored.
  EXPECT_EQ(list->HandleSortCommand(request, CJuxValue(), "SORTUP", "a"), S_OK);
  EXPECT_EQ(StoredForUser("sort"), SortTexts{});
}

TEST_F(SortCommandTest, TheSavedSettingsAreACopyWithoutTheFirstRow) {
  CJuxDictionary customization = Customize({Column({kTitle})}, 3);
  ASSERT_EQ(customization.SetEntryValue("firstrow", Integer(20)), S_OK);
  auto list = Bound(kDocuments);
  // Clearing the branch in a copy leaves the fixture's request whole for the second save. The save
  // without a branch has to come first: after a successful one, SavedSettings would no longer be
  // empty and the check would prove nothing.
  CJuxDictionary no_branch = request.Copy();
  ASSERT_EQ(no_branch.ClearEntry("sys_branchfield"), S_OK);
  EXPECT_EQ(list->SaveListSettings(no_branch, customization), S_OK);
  EXPECT_FALSE(JuxLib::HasValue(SavedSettings()));
  EXPECT_EQ(list->SaveListSettings(request, customization), S_OK);
  const CJuxDictionary saved = SavedSettings();
  // Saving alone keeps the column source at 3; it is the sort command that sets it to 0.
  EXPECT_EQ(saved.GetEntryValue("columnsource").ToInteger(), 3);
  // A missing entry and an entry without a value both pass. The list on the page must still keep
  // its row 20, so the row may be taken out of the saved settings only.
  EXPECT_FALSE(saved.TestEntry("firstrow") && JuxLib::HasValue(saved.GetEntryValue("firstrow")));
  EXPECT_EQ(customization.GetEntryValue("firstrow").ToInteger(), 20);
}

TEST_F(SortCommandTest, AListSettingEntryIsReplacedAndTheOthersKept) {
  StoreSort({"a:UP:"});
  StoreSort({"x:UP:"}, "sortsimple");
  StoreSort({"b:DOWN:"});
  EXPECT_EQ(StoredForUser("sort"), SortTexts{"b:DOWN:"});
  EXPECT_EQ(StoredForUser("sortsimple"), SortTexts{"x:UP:"});
  CJuxValue entries;
  ASSERT_EQ(
      HRESULT(ObjectCallAction_ReadColumnInfo(JuxLib::CJuxRuntime::GetCurrentUserEnvironment(),
                                              transaction, *JuxRef_ColumnInfo(), entries)),
      S_OK);
  // Three stores under two names leave two entries: the second "sort" replaced the first instead
  // of joining it.
  EXPECT_EQ(entries.GetValueCount(), 2u);
  // Entries that cannot be read are not written over.
  JuxLib::ActionRegistry::Get().Script(JuxId_ReadColumnInfo,
                                       [](JuxLib::ActionContext&) { return E_FAIL; });
  // The failed read still ends in S_OK, so a caller cannot tell from the result that nothing was
  // kept.
  EXPECT_EQ(CXMLListView::StoreUserListSetting(transaction, kBranch, FolderKey(), "sort",
                                               ValueList({Text("c:UP:")})),
            S_OK);
  // The failing script has to go before the lists are checked, so that the checks see what is
  // stored.
  JuxLib::ActionRegistry::Get().Reset();
  EXPECT_EQ(StoredForUser("sortsimple"), SortTexts{"x:UP:"});
  EXPECT_EQ(StoredForUser("sort"), SortTexts{"b:DOWN:"});
  // Without a list name or key nothing is kept.
  EXPECT_EQ(CXMLListView::StoreUserListSetting(transaction, "", FolderKey(), "sort",
                                               ValueList({Text("c:UP:")})),
            S_OK);
  EXPECT_EQ(StoredForUser("sort"), SortTexts{"b:DOWN:"});
}

TEST_F(SortCommandTest, TheSortMenuOffersTheColumnsOnce) {
  // A sorted column offers SORTRM and an unsorted one SORTUPFRC. With at most one column sorted, a
  // separator and three direction entries follow, carrying that column's key or an empty one.
  // Among these three the marked entry starts with 4 and the others with 5. In the last case the
  // second a is skipped although its sort differs from the first's, and since b is sorted too, no
  // directions follow.
  const struct {
    const char* what;
    std::vector<CJuxAggregate> columns;
    SortTexts entries;
  } cases[] = {
      {"two sorted: their remove entries alone",
       {Column({kTitle}, 1), Column({kCreated}, 2), Column({kAuthor})},
       {"4|SORTRM:a|5001", "4|SORTRM:b|5001", "5|SORTUPFRC:c|5001"}},
      {"none sorted: the directions with an empty key, unsorted marked",
       {Column({kTitle}), Column({kCreated})},
       {"5|SORTUPFRC:a|5001", "5|SORTUPFRC:b|5001", "3|-|-", "5|SORTUPFRC:|5001",
        "5|SORTDNFRC:|5001", "4|SORTRM:|5001"}},
      {"one sorted descending: its directions, descending marked",
       {Column({kTitle}), Column({kCreated}, 2)},
       {"5|SORTUPFRC:a|5001", "4|SORTRM:b|5001", "3|-|-", "5|SORTUPFRC:b|5001",
        "4|SORTDNFRC:b|5001", "5|SORTRM:b|5001"}},
      {"a key twice: one entry",
       {Column({kTitle}, 1), Column({kTitle}), Column({kCreated}, 1)},
       {"4|SORTRM:a|5001", "4|SORTRM:b|5001"}},
  };
  for (const auto& c : cases) {
    CJuxDictionary customization = Customize({});
    CJuxAggregate settings = CJuxAggregate::FromValue(customization.GetEntryValue("columns"));
    CJuxValueArray columns;
    for (const CJuxAggregate& column : c.columns) ASSERT_EQ(columns.Append(column), S_OK);
    ASSERT_EQ(settings.SetAttribute(*JuxRef_viewcolumns(), columns), S_OK);
    ASSERT_EQ(customization.SetEntry("columns", ValueList({settings})), S_OK);
    auto list = Bound(kDocuments);
    EXPECT_EQ(list->WriteSortMenu(request, customization), S_OK) << c.what;
    const std::string xml = site->Xml();
    EXPECT_EQ(Entries(xml), c.entries) << c.what << "\n" << xml;
    EXPECT_EQ(AttributeOf(xml, "Menu", "text"), "Sort") << c.what;
  }
}

// The limit counts columns, not menu entries: the separator and the directions come on top of it.
TEST_F(SortCommandTest, TheSortMenuOffersAHundredColumnsAtMost) {
  JuxLib::ModelBuilder b;
  std::vector<CJuxAggregate> columns;
  for (int i = 0; i < 120; ++i) {
    const JuxLib::ObjectId attribute = JuxLib::MakeId(1, 98800 + i);
    b.Attribute(attribute, "n" + std::to_string(i), JuxLib::Meta::kStringAttribute);
  }
  ASSERT_TRUE(b.Commit()) << b.GetError();
  CJuxDictionary customization = Customize({});
  CJuxAggregate settings = CJuxAggregate::FromValue(customization.GetEntryValue("columns"));
  CJuxValueArray list_columns;
  // Only n0 is sorted, which keeps the direction entries in the menu.
  for (int i = 0; i < 120; ++i) {
    ASSERT_EQ(list_columns.Append(Column({JuxLib::MakeId(1, 98800 + i)}, i == 0 ? 1 : 0)), S_OK);
  }
  ASSERT_EQ(settings.SetAttribute(*JuxRef_viewcolumns(), list_columns), S_OK);
  ASSERT_EQ(customization.SetEntry("columns", ValueList({settings})), S_OK);
  auto list = Bound(kDocuments);
  EXPECT_EQ(list->WriteSortMenu(request, customization), S_OK);
  const SortTexts entries = Entries(site->Xml());
  // An ASSERT, because the indexes below would run past the end of a shorter list. Entries 0 to 99
  // are the columns, 100 is the separator and 101 to 103 are the directions.
  ASSERT_EQ(entries.size(), 104u);  // 100 columns, the separator, the directions
  EXPECT_EQ(entries[99], "5|SORTUPFRC:n99|5001");
  EXPECT_EQ(entries[101], "4|SORTUPFRC:n0|5001");
}

TEST_F(SortCommandTest, TheSortMenuOfAListWithoutColumnsIsNotWritten) {
  CJuxDictionary no_branch = request.Copy();
  ASSERT_EQ(no_branch.ClearEntry("sys_branchfield"), S_OK);
  // Called for the customization it leaves on the site, which is passed on below; the menu stays
  // empty even though that customization has a column.
  Customize({Column({kTitle})});
  auto list = Bound(kDocuments);
  EXPECT_EQ(list->WriteSortMenu(no_branch, site->customization), S_OK);
  EXPECT_EQ(Entries(site->Xml()), SortTexts{});
}

}  // namespace sort_commands
}  // namespace

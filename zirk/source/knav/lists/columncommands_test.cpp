// The list view's column commands on a list whose columns come from its
// object's own settings: moves, deletes and exchanges; added columns and
// the objects a client may name for them; calculations; the fix marks of
// the last two columns; the sort and the settings stored afterwards; the
// simple columns; the view kind and the user's slide interval. Then the
// filter, clear, fix and width requests and the filter object.
#include "h/sortentry.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"
#include "lists/columnrecords.h"
#include "lists/columnsettings.h"
#include "lists/testdata/listviewfixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using JuxLib::ObjectId;
using knav_testing::Boolean;
using knav_testing::Integer;
using knav_testing::Text;
using knav_testing::ValueList;

// Attributes for the test columns. Outside the fix-mark cases the shelf leaves E out, so E serves
// as the attribute to add or as a key that matches no column.
constexpr ObjectId kColA = MakeId(500, 9851);
constexpr ObjectId kColB = MakeId(500, 9852);
constexpr ObjectId kColC = MakeId(500, 9853);
constexpr ObjectId kColD = MakeId(500, 9854);
constexpr ObjectId kColE = MakeId(500, 9855);
constexpr ObjectId kShelfClass = MakeId(500, 9856);
constexpr ObjectId kShelf = MakeId(500, 9857);
constexpr ObjectId kSecretClass = MakeId(500, 9858);
constexpr ObjectId kSecret = MakeId(500, 9859);
constexpr ObjectId kKeepers = MakeId(500, 9860);
constexpr ObjectId kSecretGrant = MakeId(500, 9861);
constexpr ObjectId kSum = MakeId(500, 9862);
constexpr ObjectId kAverage = MakeId(500, 9863);
constexpr ObjectId kFormPage = MakeId(500, 9864);
// The command code finds this entry by a reference whose component part ends in 1.1, so it is
// numbered under 1 and not under 500 like the other test objects.
constexpr ObjectId kNotCalculated = MakeId(1, 985001);
constexpr ObjectId kTestComponent = MakeId(500, 9865);
constexpr ObjectId kHiddenMenu = MakeId(500, 9866);
constexpr ObjectId kHiddenMenuGrant = MakeId(500, 9867);

// Used twice: SetUp creates one string attribute per entry, and Describe turns a path back into
// letters. A further test attribute needs an entry here, or it does not exist and prints as "?".
const std::map<ObjectId, char> kLetters = {
    {kColA, 'A'}, {kColB, 'B'}, {kColC, 'C'}, {kColD, 'D'}, {kColE, 'E'}};

// The text a client sends to name an object, in the "JUX." form that ClientNamedObject accepts.
std::string Address(ObjectId id) {
  return JuxLib::CJuxString::ConvertToString(knav_testing::Model(id).GetAddress());
}
// The key of a column whose path is this one attribute, which is the form in which a command names
// its column. Deeper paths, such as B then E, are not covered by it.
std::string Key(ObjectId id) {
  return ColumnPathText(ValueList({JuxLib::Store::Get().MakeObject(id)}));
}

// A path of several attributes makes one nested column, not several columns. The fix mark is
// written only when asked for, so the other columns have the attribute as CreateListColumn leaves
// it.
CJuxAggregate PathColumn(std::initializer_list<ObjectId> path, bool fixed = false) {
  CJuxAggregate column = CreateListColumn();
  CJuxValueArray objects;
  for (const ObjectId id : path) EXPECT_EQ(objects.Append(knav_testing::Model(id)), S_OK);
  EXPECT_EQ(column.SetAttribute(*JuxRef_columnpath(), objects), S_OK);
  if (fixed) {
    EXPECT_EQ(AggregateSet_columnfixed(column, Boolean(true)), S_OK);
  }
  return column;
}

// Each column as the letters of its path, the fixed ones marked "*":
// "A B* CE".
std::string Describe(const CJuxValue& columns) {
  std::string text;
  for (std::uint32_t i = 0; i < columns.GetValueCount(); ++i) {
    const CJuxAggregate column = CJuxAggregate::FromValue(JuxLib::GetListElement(columns, i));
    const CJuxValue path = column.GetAttribute(*JuxRef_columnpath());
    if (!text.empty()) text += ' ';
    for (std::uint32_t j = 0; j < path.GetValueCount(); ++j) {
      const auto found =
          kLetters.find(CJuxObject::FromValue(JuxLib::GetListElement(path, j)).GetID());
      // An attribute outside kLetters shows as "?" instead of being skipped, so an unexpected step
      // makes the comparison fail visibly.
      text += found == kLetters.end() ? '?' : found->second;
    }
    if (AggregateGetBoolean_columnfixed(column).ToBoolean()) text += '*';
  }
  return text;
}

// Runs column commands against a shelf object whose own settings supply the columns. A test sets
// the columns with ShelfColumns, sends a verb with Run and reads the result with StoredColumns.
// The dictionary in customization carries the state between commands, so a test that wants a fresh
// start replaces it. Saving is scripted and counted through Saves.
class ColumnCommandTest : public knav_testing::ListViewFixture {
 protected:
  static constexpr const char* kBranch = "shelfdocs";

  void SetUp() override {
    ListViewFixture::SetUp();
    // A failed ASSERT in the base class returns from the base SetUp alone, so the rest has to be
    // stopped here.
    if (HasFatalFailure()) return;
    namespace Meta = JuxLib::Meta;
    JuxLib::ModelBuilder b;
    // The columns' attributes have references: "SHELFCOMMANDS@1.500:colA".
    b.Component(kTestComponent, "SHELFCOMMANDS", 1, 500);
    for (const auto& [id, letter] : kLetters) {
      b.Attribute(id, std::string("col") + letter, Meta::kStringAttribute);
    }
    b.AddClassAttributes(kEnvironmentClass, {JuxId_envsettings});
    // The shelf's class needs the objectviews attribute, because ShelfColumns stores the column
    // settings there.
    b.Class(kShelfClass, "CommandShelf", {Meta::kObject}, {JuxId_objectviews});
    b.Object(kShelf, kShelfClass, "shelf");
    // Only keepers may read secrets; the user is none.
    b.Class(kSecretClass, "CommandSecret", {Meta::kObject});
    b.Object(kSecret, kSecretClass, "secret");
    b.Role(kKeepers, "keepers");
    // This grant covers the whole class, while the one for the hidden menu entry below names a
    // single object. The sum and average entries share that entry's class and have to stay
    // readable for the user.
    b.Grant(kSecretGrant, {kKeepers}, {kSecretClass}, {Meta::kRightRead});
    b.Object(kSum, kMenuClass, "sum");
    b.Object(kAverage, kMenuClass, "average");
    b.Object(kNotCalculated, kMenuClass, "MenuNotCalculated");
    b.Object(kHiddenMenu, kMenuClass, "hidden");
    b.Grant(kHiddenMenuGrant, {kKeepers}, {kHiddenMenu}, {Meta::kRightRead});
    // Together with the name MenuNotCalculated this gives the entry the component that the
    // reference in ToggleColumnCalculation is resolved through; without it the choice would be an
    // ordinary calculation.
    b.Set(kNotCalculated, JuxLib::Meta::kObjComponent, ValueList({Object(MakeId(1, 30000))}));
    // A plain object is enough for a form page here, since the action called on it is scripted by
    // the test that needs an answer.
    b.Object(kFormPage, JuxId_Object, "formpage");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    customization = JuxLib::CJuxRuntime::CreateDictionary();
    site->customization = customization;
    request = JuxLib::CJuxRuntime::CreateDictionary();
    ASSERT_EQ(request.SetEntryValue("sys_object", Object(kShelf)), S_OK);
    ASSERT_EQ(request.SetEntryValue("sys_branchfield", Text(kBranch)), S_OK);
    // The save does nothing but is recorded, which lets Saves count it.
    Script(JuxId_SaveUserSettings, [](JuxLib::CJuxMethod&) {});
  }

  // The shelf's own settings hold these columns.
  void ShelfColumns(std::initializer_list<CJuxAggregate> columns) {
    CJuxAggregate settings = CreateColumnSettings(Object(kDocuments));
    CJuxValueArray list;
    for (const CJuxAggregate& column : columns) EXPECT_EQ(list.Append(column), S_OK);
    EXPECT_EQ(settings.SetAttribute(*JuxRef_viewcolumns(), list), S_OK);
    Model({{kShelf, JuxId_objectviews, ValueList({settings})}});
  }
  // For columns with one attribute each. Call sites spell out std::vector to choose this overload
  // over the one that takes finished columns.
  void ShelfColumns(const std::vector<ObjectId>& paths) {
    CJuxAggregate settings = CreateColumnSettings(Object(kDocuments));
    CJuxValueArray list;
    for (const ObjectId path : paths) EXPECT_EQ(list.Append(PathColumn({path})), S_OK);
    EXPECT_EQ(settings.SetAttribute(*JuxRef_viewcolumns(), list), S_OK);
    Model({{kShelf, JuxId_objectviews, ValueList({settings})}});
  }

  struct Outcome {
    HRESULT hr;
    int rewrite;
    std::int32_t write_mode;
  };
  // Both outputs start at 0, so a 0 in the outcome means that the command left them alone or wrote
  // 0. The command edits the dictionary in customization, where the tests then look for the
  // result.
  Outcome Run(std::string_view verb, std::string_view argument) {
    auto list = Bound(kDocuments);
    std::uint8_t rewrite = 0;
    std::int32_t write_mode = 0;
    const HRESULT hr =
        list->HandleColumnCommand(request, customization, verb, argument, &rewrite, &write_mode);
    return {hr, rewrite, write_mode};
  }

  // The columns of the list's settings under `key` of the customisation.
  CJuxValue StoredColumns(const char* key = "columns") const {
    // The first element is enough, because the tests store settings for one list only; a missing
    // key gives no columns and Describe then returns an empty text.
    const CJuxAggregate settings =
        CJuxAggregate::FromValue(JuxLib::GetListElement(customization.GetEntry(key), 0));
    return settings.GetAttribute(*JuxRef_viewcolumns());
  }
  // The count keeps growing while a test runs, so tests that loop over cases compare it with the
  // value taken before the command.
  static std::size_t Saves() {
    return JuxLib::ActionRegistry::Get().GetCalls(JuxId_SaveUserSettings).size();
  }

  CJuxDictionary customization;
  CJuxDictionary request;
};

struct RearrangeCase {
  const char* verb;
  std::string argument;
  // An empty text can stand for "unchanged" because no command here may leave the list without
  // columns.
  std::string expected;  // the columns after the command; "" unchanged
};

// Covers both directions of a move and the refusals. B to 3 lands at index 2 once B is taken out,
// B to 4 lands at the end, and 5 is past the count of four. A text that is no number counts as 0,
// while a missing bar counts as -1 and is refused. COLUMN_LEFT and COLUMN_DEL ignore what follows
// the bar.
TEST_F(ColumnCommandTest, MovesDeletesAndExchangesWhereTheyApply) {
  const std::string a = Key(kColA);
  const std::string b = Key(kColB);
  const std::string d = Key(kColD);
  const RearrangeCase cases[] = {
      {"COLUMN_MOVE", b + "|3", "A C B D"},
      {"COLUMN_MOVE", b + "|0", "B A C D"},
      {"COLUMN_MOVE", b + "|4", "A C D B"},
      {"COLUMN_MOVE", a + "|2", "B A C D"},
      {"COLUMN_MOVE", b + "|no number", "B A C D"},
      {"COLUMN_MOVE", b + "|5", ""},
      {"COLUMN_MOVE", b + "|-1", ""},
      {"COLUMN_MOVE", b, ""},
      {"COLUMN_LEFT", b + "|7", "B A C D"},
      {"COLUMN_LEFT", a, ""},
      {"COLUMN_RIGHT", b, "A C B D"},
      {"COLUMN_RIGHT", d, ""},
      {"COLUMN_DEL", b + "|1", "A C D"},
      {"COLUMN_DEL", Key(kColE), ""},
      {"COLUMN_DEL", a + "," + b, ""},
      {"COLUMN_SWAP", b, ""},
  };
  for (const RearrangeCase& c : cases) {
    SCOPED_TRACE(std::string(c.verb) + ":" + c.argument);
    ShelfColumns(std::vector<ObjectId>{kColA, kColB, kColC, kColD});
    // The old dictionary holds the columns as the preceding case left them; a new one makes the
    // shelf's columns count again.
    customization = JuxLib::CJuxRuntime::CreateDictionary();
    const std::size_t saves = Saves();
    const Outcome outcome = Run(c.verb, c.argument);
    EXPECT_EQ(outcome.hr, S_OK);
    EXPECT_EQ(outcome.write_mode, 0);
    const bool applied = !c.expected.empty();
    EXPECT_EQ(outcome.rewrite, applied ? 1 : 0);
    // Loading alone puts the shelf's columns into the customisation, so a command that does not
    // apply still shows A B C D here, although nothing was saved.
    EXPECT_EQ(Describe(StoredColumns()), applied ? c.expected : "A B C D");
    EXPECT_EQ(Saves() - saves, applied ? 1u : 0u);
    if (applied) {
      EXPECT_EQ(
          JuxLib::CJuxInteger::FromValue(customization.GetEntryValue("columnsource")).ToInteger(),
          0);
    }
  }
}

// COLUMN_DEL needs a count above 1. With A alone the key matches, yet the command does not apply,
// so neither a rewrite nor a save follows.
TEST_F(ColumnCommandTest, TheOnlyColumnIsNotDeleted) {
  ShelfColumns(std::vector<ObjectId>{kColA});
  const Outcome outcome = Run("COLUMN_DEL", Key(kColA));
  EXPECT_EQ(outcome.rewrite, 0);
  EXPECT_EQ(Describe(StoredColumns()), "A");
  EXPECT_EQ(Saves(), 0u);
}

// The first three cases apply: E as a column of its own after B, E as a second step below B, and E
// with trailing text that names nothing. The others fail on one point each where possible: an
// anchor not in the list, an attribute that is blank, unknown or no attribute definition, an
// unreadable object in the third or fourth field, or an unknown verb. The last argument splits at
// its own semicolon, so neither of its first two fields names anything.
TEST_F(ColumnCommandTest, AColumnIsAddedForAnAttributeAndReadableObjectsOnly) {
  const std::string a = Key(kColA);
  const std::string e = Address(kColE);
  const std::string folder = Address(kFolder);
  const std::string secret = Address(kSecret);
  const RearrangeCase cases[] = {
      {"COLUMN_ADD", Key(kColB) + ";" + e, "A B E C"},
      {"COLUMN_ADDNEXT", Key(kColB) + ";" + e, "A B BE C"},
      {"COLUMN_ADD", a + ";" + e + ";;;ignored", "A E B C"},
      {"COLUMN_ADD", Key(kColD) + ";" + e, ""},
      {"COLUMN_ADD", a + ";", ""},
      {"COLUMN_ADD", a + ";colE", ""},
      {"COLUMN_ADD", a + ";" + folder, ""},
      {"COLUMN_ADDNEXT", a + ";" + folder, ""},
      {"COLUMN_ADD", a + ";JUX.1.500.1.987654", ""},
      {"COLUMN_ADD", a + ";" + secret, ""},
      {"COLUMN_ADD", a + ";" + e + ";" + secret + ";" + folder, ""},
      {"COLUMN_ADD", a + ";" + e + ";" + folder + ";" + secret, ""},
      {"COLUMN_ADDED", a + ";" + e, ""},
      {"COLUMN_ADD", "'); alert(1)//;" + e, ""},
  };
  for (const RearrangeCase& c : cases) {
    SCOPED_TRACE(std::string(c.verb) + ":" + c.argument);
    ShelfColumns(std::vector<ObjectId>{kColA, kColB, kColC});
    customization = JuxLib::CJuxRuntime::CreateDictionary();
    const Outcome outcome = Run(c.verb, c.argument);
    EXPECT_EQ(outcome.hr, S_OK);
    const bool applied = !c.expected.empty();
    EXPECT_EQ(outcome.rewrite, applied ? 1 : 0);
    EXPECT_EQ(Describe(StoredColumns()), applied ? c.expected : "A B C");
  }
  // No case gets as far as the form page: the accepted ones name no object in the third field, and
  // the two that do are refused for the secret object first.
  EXPECT_TRUE(JuxLib::ActionRegistry::Get().GetCalls(JuxId_GetFormPageAttributes).empty());
}

TEST_F(ColumnCommandTest, AnAddedColumnTakesTheFormPageLabelOfItsAttribute) {
  // A form page line (JUX.1.1001.1.156357) of entries (JUX.1.1.1.2711)
  // with their settings (JUX.1.1.1.3337).
  const CJuxObject line_type = knav_testing::Model(MakeId(1001, 156357));
  const CJuxObject entry_type = knav_testing::Model(MakeId(1, 2711));
  // The entry for D comes first and has no settings. The label search has to pass over it by its
  // object, since stopping there would give a blank label.
  CJuxAggregate other_entry = CJuxAggregate::Create(entry_type);
  ASSERT_EQ(AggregateSet_entryobject(other_entry, Object(kColD)), S_OK);
  CJuxAggregate settings = CJuxAggregate::Create(knav_testing::Model(MakeId(1, 3337)));
  // The caption is stored per language, and the new column should receive it as plain text, which
  // is why the label is compared with "wide" below.
  ASSERT_EQ(settings.SetAttribute(*JuxRef_entrycaption(),
                                  JuxLib::ModelBuilder::LanguageList({{MakeId(1, 9), "wide"}})),
            S_OK);
  CJuxAggregate entry = CJuxAggregate::Create(entry_type);
  ASSERT_EQ(AggregateSet_entryobject(entry, Object(kColE)), S_OK);
  ASSERT_EQ(entry.SetAttribute(*JuxRef_entrysettings(), ValueList({settings})), S_OK);
  CJuxAggregate page = CJuxAggregate::Create(line_type);
  ASSERT_EQ(page.SetAttribute(*JuxRef_formentries(), ValueList({other_entry, entry})), S_OK);
  // Parameter 1 of the action is the list of lines that FormPageColumnLabel reads; it looks at the
  // first line alone, so one page is enough.
  Script(JuxId_GetFormPageAttributes,
         [page](JuxLib::CJuxMethod& method) { Answer(method, 1, ValueList({page})); });
  ShelfColumns(std::vector<ObjectId>{kColA, kColB});
  // The folder is the third field and the form page the fourth. The call is made on the fourth and
  // gets the third as an argument, which the checks on the recorded call confirm.
  const Outcome outcome = Run("COLUMN_ADD", Key(kColA) + ";" + Address(kColE) + ";" +
                                                Address(kFolder) + ";" + Address(kFormPage));
  EXPECT_EQ(outcome.rewrite, 1);
  const CJuxValue columns = StoredColumns();
  ASSERT_EQ(Describe(columns), "A E B");
  const CJuxAggregate added = CJuxAggregate::FromValue(JuxLib::GetListElement(columns, 1));
  EXPECT_EQ(JuxLib::CJuxString::ConvertToString(
                added.GetStr(JuxLib::CJuxRuntime::GetThreadTransaction(), *JuxRef_fieldlabel())),
            "wide");
  const auto calls = JuxLib::ActionRegistry::Get().GetCalls(JuxId_GetFormPageAttributes);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].target.GetID(), kFormPage);
  // Recorded arguments count from 0 and leave the transaction out: the answer is 0, the flag given
  // as true is 4 and the folder is 6.
  EXPECT_EQ(CJuxObject::FromValue(calls[0].arguments.at(6).Scalar()).GetID(), kFolder);
  EXPECT_TRUE(calls[0].arguments.at(4).Scalar().ToBoolean());
}

TEST_F(ColumnCommandTest, ACalculationIsSwitchedOnAndOffAndTheNotCalculatedEntryClearsAll) {
  // Column A with these calculations already chosen; the second column of each shelf has none.
  auto menus = [](std::initializer_list<ObjectId> ids) {
    CJuxAggregate column = PathColumn({kColA});
    CJuxValueArray objects;
    for (const ObjectId id : ids) EXPECT_EQ(objects.Append(Object(id)), S_OK);
    EXPECT_EQ(column.SetAttribute(*JuxRef_fieldobjects(), objects), S_OK);
    return column;
  };
  // In order: the not-calculated entry clears two calculations, a chosen one is switched off,
  // another is appended behind the first, and a real one replaces the not-calculated entry.
  const struct {
    std::initializer_list<ObjectId> before;
    ObjectId chosen;
    std::vector<ObjectId> after;
  } cases[] = {
      {{kSum, kAverage}, kNotCalculated, {}},
      {{kSum}, kSum, {}},
      {{kSum}, kAverage, {kSum, kAverage}},
      {{kNotCalculated}, kSum, {kSum}},
  };
  for (const auto& c : cases) {
    ShelfColumns({menus(c.before), PathColumn({kColB})});
    customization = JuxLib::CJuxRuntime::CreateDictionary();
    const Outcome outcome = Run("COLUMN_CALCULATE", Key(kColA) + "|" + Address(c.chosen));
    EXPECT_EQ(outcome.write_mode, 2);
    EXPECT_EQ(outcome.rewrite, 1);
    const CJuxAggregate column =
        CJuxAggregate::FromValue(JuxLib::GetListElement(StoredColumns(), 0));
    const CJuxValue chosen = column.GetAttribute(*JuxRef_fieldobjects());
    std::vector<ObjectId> after;
    for (std::uint32_t i = 0; i < chosen.GetValueCount(); ++i) {
      after.push_back(CJuxObject::FromValue(JuxLib::GetListElement(chosen, i)).GetID());
    }
    EXPECT_EQ(after, c.after);
  }
  // Without a bar there is no calculation text, "sum" is no address, and E is no column of this
  // shelf. Each argument is refused before write_mode is set, so both outputs stay 0.
  for (const std::string& argument :
       {Key(kColA), Key(kColA) + "|sum", Key(kColE) + "|" + Address(kSum)}) {
    const Outcome outcome = Run("COLUMN_CALCULATE", argument);
    EXPECT_EQ(outcome.rewrite, 0) << argument;
    EXPECT_EQ(outcome.write_mode, 0) << argument;
  }
}

// The class check and the access check are told apart: the hidden entry passes the first and fails
// the second, the folder fails the first although it is readable. A refused choice must leave no
// trace in the column and cause no save.
TEST_F(ColumnCommandTest, ACalculationIsAMenuEntryTheUserMayReadAndNothingElseIsStored) {
  const struct {
    ObjectId chosen;
    bool applied;
  } cases[] = {
      {kHiddenMenu, false},  // a menu entry the user may not read
      {kFolder, false},      // readable, of another class
      {kSecret, false},      // neither
      {kAverage, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Address(c.chosen));
    ShelfColumns({PathColumn({kColA}), PathColumn({kColB})});
    customization = JuxLib::CJuxRuntime::CreateDictionary();
    const std::size_t saves = Saves();
    const Outcome outcome = Run("COLUMN_CALCULATE", Key(kColA) + "|" + Address(c.chosen));
    EXPECT_EQ(outcome.hr, S_OK);
    EXPECT_EQ(outcome.rewrite, c.applied ? 1 : 0);
    EXPECT_EQ(outcome.write_mode, c.applied ? 2 : 0);
    EXPECT_EQ(Saves() - saves, c.applied ? 1u : 0u);
    const CJuxAggregate column =
        CJuxAggregate::FromValue(JuxLib::GetListElement(StoredColumns(), 0));
    EXPECT_EQ(column.GetAttribute(*JuxRef_fieldobjects()).GetValueCount(), c.applied ? 1u : 0u);
  }
}

// Moving B left turns A* B C* D* into B A* C* D*. The marks at indices 2 and 3 are then cleared,
// while A at index 1 keeps its own.
TEST_F(ColumnCommandTest, NeitherOfTheLastTwoColumnsKeepsAFixMark) {
  ShelfColumns({PathColumn({kColA}, true), PathColumn({kColB}), PathColumn({kColC}, true),
                PathColumn({kColD}, true)});
  ASSERT_EQ(Run("COLUMN_LEFT", Key(kColB)).rewrite, 1);
  EXPECT_EQ(Describe(StoredColumns()), "B A* C D");

  // Called directly for the short lists, where the start index would wrap below zero without its
  // guard: one column, two columns and none.
  auto list = Bound(kDocuments);
  for (const auto& [columns, expected] : std::vector<std::pair<CJuxValue, std::string>>{
           {ValueList({PathColumn({kColA}, true)}), "A"},
           {ValueList({PathColumn({kColA}, true), PathColumn({kColB}, true)}), "A B"},
           {CJuxValueArray(), ""}}) {
    CJuxValueArray edited;
    ASSERT_EQ(edited.Assign(columns), S_OK);
    EXPECT_EQ(list->ClearTrailingFixMarks(edited), S_OK);
    EXPECT_EQ(Describe(edited), expected);
  }
}

// Two runs of the same command: first nothing is stored for the user and the columns carry no
// sort, then a stored sort exists and has to come back unchanged.
TEST_F(ColumnCommandTest, TheUsersStoredSortSurvivesElseTheColumnsGiveIt) {
  ShelfColumns(std::vector<ObjectId>{kColA, kColB, kColC});
  const Outcome derived = Run("COLUMN_RIGHT", Key(kColA));
  ASSERT_EQ(derived.rewrite, 1);
  EXPECT_TRUE(customization.TestEntry("sort"));
  // The entry is written even when the sort is empty, so its presence and its length are checked
  // separately.
  EXPECT_EQ(customization.GetEntry("sort").GetValueCount(), 0u);

  const std::string stored = Key(kColC) + ":UP";
  JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  // These keys have to match what ReadColumnCommandSort looks up: the branch field from the
  // request, the settings key, which is the shelf's address here, and the name "sort".
  ASSERT_EQ(CXMLListView::StoreUserListSetting(transaction, kBranch, Address(kShelf), "sort",
                                               ValueList({Text(stored.c_str())})),
            S_OK);
  ASSERT_EQ(transaction.Commit(), S_OK);
  // With a new dictionary the sort found afterwards can't be the entry left by the first run.
  customization = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(Run("COLUMN_RIGHT", Key(kColA)).rewrite, 1);
  EXPECT_EQ(JuxLib::CJuxString::ConvertToString(customization.GetEntryValue("sort")), stored);
}

TEST_F(ColumnCommandTest, SimpleColumnsAreReadAndWrittenUnderTheirOwnKeys) {
  ShelfColumns(std::vector<ObjectId>{kColA, kColB});
  // The value false is deliberate in effect: the mere presence of the entry switches to the simple
  // keys, as ColumnCommandSortKey tests for the entry and not for its value.
  ASSERT_EQ(customization.SetEntryValue("usesimplecolumns", Boolean(false)), S_OK);
  ASSERT_EQ(Run("COLUMN_RIGHT", Key(kColA)).rewrite, 1);
  EXPECT_EQ(Describe(StoredColumns("columnssimple")), "B A");
  EXPECT_TRUE(customization.TestEntry("sortsimple"));
  // The ordinary keys must stay absent, or a command on the simple columns would also change the
  // full ones.
  EXPECT_FALSE(customization.TestEntry("columns"));
  EXPECT_FALSE(customization.TestEntry("sort"));
  const auto saves = JuxLib::ActionRegistry::Get().GetCalls(JuxId_SaveUserSettings);
  ASSERT_EQ(saves.size(), 1u);
  // The saved dictionary is the second recorded argument. Checking it as well shows that the edit
  // reached the save and not just the dictionary in memory.
  const CJuxDictionary saved = CJuxDictionary::FromValue(saves[0].arguments.at(1).Scalar());
  EXPECT_EQ(Describe(CJuxAggregate::FromValue(saved.GetEntryValue("columnssimple"))
                         .GetAttribute(*JuxRef_viewcolumns())),
            "B A");
}

TEST_F(ColumnCommandTest, TheCurrentObjectMayAdjustTheSettingsAndItsFailureKeepsTheEdit) {
  for (const bool fails : {false, true}) {
    ShelfColumns(std::vector<ObjectId>{kColA, kColB});
    customization = JuxLib::CJuxRuntime::CreateDictionary();
    JuxLib::ActionRegistry::Get().Script(
        JuxId_ColumnSettingAction, [fails](JuxLib::ActionContext& call) {
          CJuxAggregate settings =
              CJuxAggregate::FromValue(JuxLib::GetParameterValue(call.method, 1));
          EXPECT_EQ(AggregateSet_filterobject(settings, Object(kFolder)), S_OK);
          // The answer is given in both runs, so the failing run shows that the returned result
          // decides whether the adjustment is taken.
          Answer(call.method, 1, settings);
          return fails ? E_FAIL : S_OK;
        });
    ASSERT_EQ(Run("COLUMN_RIGHT", Key(kColA)).rewrite, 1);
    const CJuxAggregate stored =
        CJuxAggregate::FromValue(JuxLib::GetListElement(customization.GetEntry("columns"), 0));
    EXPECT_EQ(Describe(stored.GetAttribute(*JuxRef_viewcolumns())), "B A");
    // After a failure the filter object is missing but the columns are still B A: the adjustment
    // is dropped without losing the user's edit.
    EXPECT_EQ(JuxLib::HasValue(AggregateGetObject_filterobject(stored)), !fails);
    EXPECT_TRUE(customization.TestEntry("sort"));
  }
}

// THUMB_SELECT on settings with these view-kind entries.
struct ViewKindEntryRow {
  // In the cases below "tn" gives 2, "cv" 6 and "co" 7, while an unknown or empty text gives 1.
  std::int64_t kind;
  bool selected;
  std::int64_t size;
};

// The argument is read as kind, slide interval and size, parted by bars, with further fields
// ignored. A size that is missing or no number keeps the entry's old one, so "wide" leaves 100 and
// "cv" leaves 90; a new entry without a size gets 0. An entry of another kind stays in the list
// and merely loses its selection.
TEST_F(ColumnCommandTest, ThumbSelectKeepsOneSelectedEntryPerKindWithItsSize) {
  const struct {
    std::vector<ViewKindEntryRow> before;
    const char* argument;
    std::string after;  // kind:selected:size per entry
  } cases[] = {
      {{}, "tn|5|120", "2:1:120"},
      {{{2, true, 100}}, "tn|5|140", "2:1:140"},
      {{{2, true, 100}}, "tn|5|wide", "2:1:100"},
      {{{2, true, 100}, {6, false, 90}}, "cv", "2:0:100 6:1:90"},
      {{{2, true, 100}}, "zz|5|80", "2:0:100 1:1:80"},
      {{{2, true, 100}}, "", "2:0:100 1:1:0"},
      {{{7, false, 30}}, "co|5|60|more", "7:1:60"},
  };
  auto list = Bound(kDocuments);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    CJuxValueArray entries;
    for (const ViewKindEntryRow& row : c.before) {
      CJuxAggregate entry = CJuxAggregate::Create(*JuxRef_displaymodes());
      ASSERT_EQ(SetViewKind(entry, JuxLib::CJuxEnum::FromInt64(row.kind)), S_OK);
      ASSERT_EQ(SetViewKindSelected(entry, Boolean(row.selected)), S_OK);
      ASSERT_EQ(
          entry.SetAttributeValue(knav_testing::Model(JuxId_modethumbsize), Integer(row.size)),
          S_OK);
      ASSERT_EQ(entries.Append(entry), S_OK);
    }
    CJuxAggregate settings = CreateColumnSettings(Object(kDocuments));
    ASSERT_EQ(settings.SetAttribute(*JuxRef_displaymodes(), entries), S_OK);
    customization = JuxLib::CJuxRuntime::CreateDictionary();
    ASSERT_EQ(customization.SetEntry("columns", ValueList({settings})), S_OK);
    // Set to show that choosing a view kind works on "columns" even where the column commands
    // would use the simple key; the check at the end of the loop confirms that no simple entry
    // appears.
    ASSERT_EQ(customization.SetEntryValue("usesimplecolumns", Boolean(true)), S_OK);

    EXPECT_EQ(list->SelectViewKind(customization, c.argument), S_OK);
    const CJuxAggregate stored =
        CJuxAggregate::FromValue(JuxLib::GetListElement(customization.GetEntry("columns"), 0));
    const CJuxValue after = stored.GetAttribute(*JuxRef_displaymodes());
    std::string text;
    for (std::uint32_t i = 0; i < after.GetValueCount(); ++i) {
      const CJuxAggregate entry = CJuxAggregate::FromValue(JuxLib::GetListElement(after, i));
      if (!text.empty()) text += ' ';
      text += std::to_string(GetViewKind(entry).ToInteger()) + ":" +
              std::to_string(entry.GetAttributeValue(*JuxRef_modeselected(), 0).ToInteger()) + ":" +
              std::to_string(AggregateGetInteger_modethumbsize(entry).ToInteger());
    }
    EXPECT_EQ(text, c.after);
    EXPECT_FALSE(customization.TestEntry("columnssimple"));
  }
}

TEST_F(ColumnCommandTest, TheSlideIntervalIsStoredOnlyWhenItChangesAndTheKernelAgrees) {
  auto list = Bound(kDocuments);
  // Opens a new transaction for each reading instead of holding one over the whole test.
  auto stored = [] {
    return ObjectGetInteger_slideinterval(
               knav_testing::Model(kEnvironment),
               JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew))
        .ToInteger();
  };
  EXPECT_EQ(list->StoreSlideInterval(7), S_OK);
  EXPECT_EQ(stored(), 7);

  // The action is scripted to succeed, so an empty call list shows that storing 7 over 7 stops
  // before any change is prepared.
  JuxLib::ActionRegistry::Get().Script(JuxId_PrepareChange,
                                       [](JuxLib::ActionContext&) { return S_OK; });
  EXPECT_EQ(list->StoreSlideInterval(7), S_OK);
  EXPECT_TRUE(JuxLib::ActionRegistry::Get().GetCalls(JuxId_PrepareChange).empty());

  // From here on the change is refused. Storing 9 still returns S_OK, asks once, and leaves the 7
  // in place.
  JuxLib::ActionRegistry::Get().Script(JuxId_PrepareChange,
                                       [](JuxLib::ActionContext&) { return E_ACCESSDENIED; });
  EXPECT_EQ(list->StoreSlideInterval(9), S_OK);
  EXPECT_EQ(JuxLib::ActionRegistry::Get().GetCalls(JuxId_PrepareChange).size(), 1u);
  EXPECT_EQ(stored(), 7);

  // The interval in the second field is refused as before, but the view kind is stored all the
  // same: one part failing does not stop the other.
  EXPECT_EQ(list->SelectViewKind(customization, "tn|9|"), S_OK);
  EXPECT_EQ(stored(), 7);
  EXPECT_TRUE(customization.TestEntry("columns"));
}

}  // namespace

namespace {

// An empty text leaves its attribute unset instead of storing an empty string.
CJuxAggregate FilteredColumn(ObjectId path, const char* text, const char* condition) {
  CJuxAggregate column = PathColumn({path});
  if (*text != '\0') {
    EXPECT_EQ(column.SetAttribute(*JuxRef_criteriontext(), ValueList({Text(text)})), S_OK);
  }
  if (*condition != '\0') {
    EXPECT_EQ(column.SetAttribute(*JuxRef_criterioncondition(), ValueList({Text(condition)})),
              S_OK);
  }
  return column;
}

// Each column's filter text and condition: "x/ /c".
std::string Filters(const CJuxValue& columns) {
  std::string text;
  for (std::uint32_t i = 0; i < columns.GetValueCount(); ++i) {
    const CJuxAggregate column = CJuxAggregate::FromValue(JuxLib::GetListElement(columns, i));
    if (!text.empty()) text += ' ';
    text += JuxLib::CJuxString::ConvertToString(AggregateGetString_criteriontext(column)) + "/" +
            JuxLib::CJuxString::ConvertToString(AggregateGetString_criterioncondition(column));
  }
  return text;
}

// Reuses the shelf and the helpers of ColumnCommandTest for the commands that filter, fix and
// resize, which go through HandleColumnLayoutCommand.
class ColumnLayoutTest : public ColumnCommandTest {
 protected:
  Outcome Layout(std::string_view verb, std::string_view argument) {
    auto list = Bound(kDocuments);
    std::uint8_t rewrite = 0;
    std::int32_t write_mode = 0;
    const HRESULT hr = list->HandleColumnLayoutCommand(request, customization, verb, argument,
                                                       &rewrite, &write_mode);
    return {hr, rewrite, write_mode};
  }
  std::int64_t RowLimit() const {
    const CJuxValue limit = customization.GetEntryValue("rowlimit");
    // Gives -1 when no limit is stored, which keeps that case apart from a stored 0.
    return JuxLib::HasValue(limit) ? limit.ToInteger() : -1;
  }
};

// The argument holds one line per column, and a missing line counts as empty. A text replaces the
// column's condition and a condition its text, whereas an empty line clears just its own kind:
// "\nc2\n" drops A's condition, turns B's "old" into c2 and leaves C's "older". A fourth line has
// no column and is ignored. FILTER sets the row limit to 10, the other two verbs to 0.
TEST_F(ColumnLayoutTest, FilterLinesSetClearAndExchangeTextsAndConditions) {
  const struct {
    const char* verb;
    const char* argument;
    std::string filters;
    std::int64_t row_limit;
  } cases[] = {
      {"FILTER", "x\n", "x/ / /", 10},
      {"FILTER", "x\r\n\r\n", "x/ / /", 10},
      {"FILTER", "", "/a1 / /", 10},
      {"REMAIN_FILTER", "a\nb\nc\nd", "a/ b/ c/", 0},
      {"FILTER_CONDITION", "\nc2\n", "/ /c2 older/", 0},
      {"FILTER", "<script>alert(1)</script>", "<script>alert(1)</script>/ / /", 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.verb) + ":" + c.argument);
    ShelfColumns({FilteredColumn(kColA, "", "a1"), FilteredColumn(kColB, "old", ""),
                  FilteredColumn(kColC, "older", "")});
    customization = JuxLib::CJuxRuntime::CreateDictionary();
    const std::size_t saves = Saves();
    const Outcome outcome = Layout(c.verb, c.argument);
    EXPECT_EQ(outcome.hr, S_OK);
    EXPECT_EQ(outcome.rewrite, 1);
    EXPECT_EQ(outcome.write_mode, 1);
    EXPECT_EQ(Filters(StoredColumns()), c.filters);
    EXPECT_EQ(RowLimit(), c.row_limit);
    EXPECT_EQ(Saves() - saves, 1u);
  }
}

// "ALL" is matched exactly, so "all" is taken for a column key and finds nothing. Clearing one
// column removes its text and its condition together.
TEST_F(ColumnLayoutTest, ClearFilterAsksForRowsOnlyWhereATextWasCleared) {
  const struct {
    bool filtered;
    std::string argument;
    std::string filters;
    int rewrite;
  } cases[] = {
      {false, "ALL", "/ /", 0},         {true, "ALL", "/ /", 1},     {true, Key(kColB), "x/a /", 1},
      {true, Key(kColE), "x/a y/b", 0}, {true, "all", "x/a y/b", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    if (c.filtered) {
      ShelfColumns({FilteredColumn(kColA, "x", "a"), FilteredColumn(kColB, "y", "b")});
    } else {
      ShelfColumns(std::vector<ObjectId>{kColA, kColB});
    }
    customization = JuxLib::CJuxRuntime::CreateDictionary();
    const std::size_t saves = Saves();
    const Outcome outcome = Layout("CLEAR_FILTER", c.argument);
    EXPECT_EQ(outcome.rewrite, c.rewrite);
    EXPECT_EQ(outcome.write_mode, c.rewrite);
    EXPECT_EQ(Filters(StoredColumns()), c.filters);
    // The settings are saved even when nothing was cleared; rewrite and write_mode alone tell the
    // difference.
    EXPECT_EQ(Saves() - saves, 1u);
  }
}

// B starts out fixed in every case. With five columns C at index 2 is the last that can be fixed;
// D, E and an unknown key leave B's mark alone. A successful fix takes the mark from B, and a verb
// other than FIX_COLUMN removes it whatever column is named. With two columns there is none before
// the last two, so A can't be fixed.
TEST_F(ColumnLayoutTest, OneColumnBeforeTheLastTwoIsFixedAndAnyOtherVerbUnfixes) {
  const std::string a = Key(kColA);
  const struct {
    std::vector<ObjectId> paths;
    const char* verb;
    std::string argument;
    std::string after;
  } cases[] = {
      {{kColA, kColB, kColC, kColD, kColE}, "FIX_COLUMN", a, "A* B C D E"},
      {{kColA, kColB, kColC, kColD, kColE}, "FIX_COLUMN", Key(kColC), "A B C* D E"},
      {{kColA, kColB, kColC, kColD, kColE}, "FIX_COLUMN", Key(kColD), "A B* C D E"},
      {{kColA, kColB, kColC, kColD, kColE}, "FIX_COLUMN", Key(kColE), "A B* C D E"},
      {{kColA, kColB, kColC, kColD, kColE}, "UNFIX_COLUMN", a, "A B C D E"},
      {{kColA, kColB, kColC, kColD, kColE}, "SOMETHING", a, "A B C D E"},
      {{kColA, kColB, kColC, kColD, kColE}, "FIX_COLUMN", "no column", "A B* C D E"},
      {{kColA, kColB}, "FIX_COLUMN", a, "A B*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.verb) + ":" + c.argument);
    CJuxValueArray columns;
    for (const ObjectId path : c.paths) {
      ASSERT_EQ(columns.Append(PathColumn({path}, path == kColB)), S_OK);
    }
    CJuxAggregate settings = CreateColumnSettings(Object(kDocuments));
    ASSERT_EQ(settings.SetAttribute(*JuxRef_viewcolumns(), columns), S_OK);
    Model({{kShelf, JuxId_objectviews, ValueList({settings})}});
    customization = JuxLib::CJuxRuntime::CreateDictionary();
    const Outcome outcome = Layout(c.verb, c.argument);
    EXPECT_EQ(outcome.hr, S_OK);
    EXPECT_EQ(outcome.rewrite, 0);
    EXPECT_EQ(Describe(StoredColumns()), c.after);
  }
}

// Both columns start at 50, so a 50 afterwards means untouched. A width may come as text or as a
// number; a text that is no number stores 0, while an unknown path, an undecodable argument or a
// list nested one level too deep changes nothing.
TEST_F(ColumnLayoutTest, DecodedWidthsReachTheColumnsTheyName) {
  const std::string a = Key(kColA);
  const std::string b = Key(kColB);
  const struct {
    std::string argument;
    std::string widths;
  } cases[] = {
      {"[{\"path\":\"" + a + "\",\"width\":\"120\"},{\"path\":\"" + b + "\",\"width\":\"64\"}]",
       "120 64"},
      {"[{\"path\":\"" + b + "\",\"width\":\"wide\"}]", "50 0"},
      {"[{\"path\":\"no column\",\"width\":\"80\"}]", "50 50"},
      {"[{\"path\":\"" + a + "\",\"width\":90}]", "90 50"},
      {"not a decodable text", "50 50"},
      {"[[{\"path\":\"" + a + "\"}]]", "50 50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    CJuxAggregate first = PathColumn({kColA});
    CJuxAggregate second = PathColumn({kColB});
    for (CJuxAggregate* column : {&first, &second}) {
      ASSERT_EQ(AggregateSet_columnwidth(*column, Integer(50)), S_OK);
    }
    ShelfColumns({first, second});
    customization = JuxLib::CJuxRuntime::CreateDictionary();
    const Outcome outcome = Layout("RESIZE_COLUMN", c.argument);
    EXPECT_EQ(outcome.hr, S_OK);
    // New widths are stored without asking for the rows again.
    EXPECT_EQ(outcome.rewrite, 0);
    const CJuxValue columns = StoredColumns();
    std::string widths;
    for (std::uint32_t i = 0; i < columns.GetValueCount(); ++i) {
      if (!widths.empty()) widths += ' ';
      widths += std::to_string(AggregateGetInteger_columnwidth(
                                   CJuxAggregate::FromValue(JuxLib::GetListElement(columns, i)))
                                   .ToInteger());
    }
    EXPECT_EQ(widths, c.widths);
  }
}

TEST_F(ColumnLayoutTest, TheFilterObjectIsOneTheUserMayReadAndNotTheSourcesOwn) {
  // Gives the ID of the stored filter object, which is 0 when none is stored.
  auto filter_object = [this] {
    return AggregateGetObject_filterobject(CJuxAggregate::FromValue(JuxLib::GetListElement(
                                               customization.GetEntry("columns"), 0)))
        .GetID();
  };
  CJuxAggregate settings = CreateColumnSettings(Object(kDocuments));
  // The shelf's own settings already name the form page. Choosing that same object is accepted and
  // saved, but it is stored as blank, which the second case expects as 0.
  ASSERT_EQ(AggregateSet_filterobject(settings, Object(kFormPage)), S_OK);
  Model({{kShelf, JuxId_objectviews, ValueList({settings})}});
  site->current_object = Object(kShelf);
  const struct {
    std::string argument;
    bool applies;
    ObjectId stored;
  } cases[] = {
      {Address(kFolder), true, kFolder},
      {Address(kFormPage), true, 0},
      {Address(kSecret), false, 0},
      {"JUX.1.500.1.987654", false, 0},
      {"JUX.", false, 0},
      {"folder", false, 0},
      {"", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    customization = JuxLib::CJuxRuntime::CreateDictionary();
    const std::size_t saves = Saves();
    auto list = Bound(kDocuments);
    std::uint8_t rewrite = 0;
    EXPECT_EQ(list->SelectFilterObject(request, customization, c.argument, &rewrite), S_OK);
    EXPECT_EQ(rewrite, c.applies ? 1 : 0);
    EXPECT_EQ(Saves() - saves, c.applies ? 1u : 0u);
    // A refused object leaves the dictionary without a "columns" entry, unlike a refused column
    // command, which has loaded the columns by then.
    EXPECT_EQ(customization.TestEntry("columns"), c.applies);
    if (c.applies) {
      EXPECT_EQ(filter_object(), c.stored);
    }
  }
  // Without a customisation even a readable folder changes nothing, and rewrite keeps its 0.
  std::uint8_t rewrite = 0;
  EXPECT_EQ(Bound(kDocuments)->SelectFilterObject(request, CJuxValue(), Address(kFolder), &rewrite),
            S_OK);
  EXPECT_EQ(rewrite, 0);
}

}  // namespace

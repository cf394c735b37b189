// The sort entries, the lookups of column settings and the column source
// cascade over a small model: a list attribute of rows with a title and a
// count, an owner of a class with a base class, and one user.
#include "h/columngroupmodes.h"
#include "h/juxrefs.h"
#include "h/listcolumnsettings.h"
#include "h/listcolumnsource.h"
#include "h/sortentry.h"
#include "h/viewkind.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtoolsaccess.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "juxlib/valueconvert.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using JuxLib::ObjectId;

// The objects the test models create have the ids listed here, 7401 to 7471; a test that needs an
// address naming nothing takes a number outside this range.
constexpr ObjectId kTitle = MakeId(500, 7401);
constexpr ObjectId kCount = MakeId(500, 7402);
constexpr ObjectId kRowType = MakeId(500, 7403);
constexpr ObjectId kRows = MakeId(500, 7404);
constexpr ObjectId kOther = MakeId(500, 7405);
constexpr ObjectId kBase = MakeId(500, 7410);
constexpr ObjectId kDerived = MakeId(500, 7411);
constexpr ObjectId kOwner = MakeId(500, 7420);
constexpr ObjectId kSearchObject = MakeId(500, 7421);
constexpr ObjectId kGone = MakeId(500, 7430);
constexpr ObjectId kDefiningClass = MakeId(500, 7440);
constexpr ObjectId kDefiner = MakeId(500, 7441);
constexpr ObjectId kTarget = MakeId(500, 7442);
constexpr ObjectId kUser = MakeId(500, 7450);
constexpr ObjectId kEnvironment = MakeId(500, 7451);
constexpr ObjectId kEnvironmentClass = MakeId(500, 7452);
constexpr ObjectId kStamp = MakeId(500, 7460);
constexpr ObjectId kHolder = MakeId(500, 7461);
constexpr ObjectId kPlain = MakeId(500, 7462);
constexpr ObjectId kRuleClass = MakeId(500, 7470);
constexpr ObjectId kRule = MakeId(500, 7471);

CJuxObject Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }
CJuxValue Text(const char* text) { return JuxLib::CJuxString::FromCStr(text); }
// An empty `texts` gives an empty list, which tests use for entries that exist but hold no values.
CJuxValue Texts(std::initializer_list<const char*> texts) {
  CJuxValueArray list;
  for (const char* text : texts) EXPECT_EQ(S_OK, list.Append(Text(text)));
  return list;
}
std::vector<std::string> Strings(const CJuxValue& list) {
  std::vector<std::string> texts;
  for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
    texts.push_back(JuxLib::CJuxString::ConvertToString(JuxLib::GetListElement(list, i)));
  }
  return texts;
}

// A column of `path`, with a sort when `direction` is not 0.
CJuxAggregate Column(std::initializer_list<ObjectId> path, std::int64_t direction = 0,
                     std::int64_t number = 0, std::int64_t position = -1) {
  // Defaults leave attributes out instead of storing zeros: direction 0 means no sort and number 0
  // no group mode. The sort entries write direction 1 as UP and 2 as DOWN.
  CJuxAggregate column = CJuxAggregate::Create(*JuxRef_ColumnSetting());
  CJuxValueArray objects;
  for (const ObjectId id : path) EXPECT_EQ(S_OK, objects.Append(Object(id)));
  EXPECT_EQ(S_OK, column.SetAttribute(*JuxRef_columnpath(), objects));
  if (direction != 0) {
    EXPECT_EQ(S_OK, column.SetAttributeValue(*JuxRef_columnsort(),
                                             JuxLib::CJuxEnum::FromInt64(direction)));
  }
  if (number != 0) {
    EXPECT_EQ(S_OK,
              column.SetAttributeValue(*JuxRef_columngroup(), JuxLib::CJuxEnum::FromInt64(number)));
  }
  // 0 is a real position, the first one, so a negative number stands for none: Column({kOther}, 1,
  // 0, -1) has a sort direction but no fieldlayout.
  if (position >= 0) {
    EXPECT_EQ(S_OK, column.SetAttributeValue(*JuxRef_fieldlayout(),
                                             JuxLib::CJuxInteger::FromInt64(position)));
  }
  return column;
}

// A setting for `attribute` (0: none) with one column per path, made for
// `key` (0: none).
CJuxAggregate Setting(ObjectId attribute, std::initializer_list<ObjectId> columns,
                      ObjectId key = 0) {
  // The attribute and the key are left out when 0, because the selection treats a setting without
  // a key differently from one that carries a key.
  CJuxAggregate setting = CJuxAggregate::Create(*JuxRef_DisplayView());
  if (attribute != 0) {
    EXPECT_EQ(S_OK, setting.SetAttributeValue(*JuxRef_viewattribute(), Object(attribute)));
  }
  CJuxValueArray list;
  for (const ObjectId id : columns) EXPECT_EQ(S_OK, list.Append(Column({id})));
  EXPECT_EQ(S_OK, setting.SetAttribute(*JuxRef_viewcolumns(), list));
  if (key != 0) {
    EXPECT_EQ(S_OK, setting.SetAttributeValue(*JuxRef_viewkey(), Object(key)));
  }
  return setting;
}

CJuxValue ListOf(std::initializer_list<CJuxValue> values) {
  CJuxValueArray list;
  for (const CJuxValue& value : values) EXPECT_EQ(S_OK, list.Append(value));
  return list;
}

// The first attribute of each column's path, 0 for an empty path.
std::vector<ObjectId> ColumnsOf(const CJuxValue& setting_or_columns) {
  // The argument may be a setting or a list of columns. A single value is looked into only if its
  // type is DisplayView, so a list of one column is still read as a list.
  const CJuxAggregate setting = CJuxAggregate::FromValue(setting_or_columns.Scalar());
  const CJuxValue columns = setting_or_columns.GetValueCount() == 1 && JuxLib::HasValue(setting) &&
                                    setting.GetTypeDefinition() == *JuxRef_DisplayView()
                                ? setting.GetAttribute(*JuxRef_viewcolumns())
                                : setting_or_columns;
  std::vector<ObjectId> ids;
  for (std::uint32_t i = 0; i < columns.GetValueCount(); ++i) {
    const CJuxValueArray path = AggregateGetObjectList_columnpath(
        CJuxAggregate::FromValue(JuxLib::GetListElement(columns, i)));
    // Only the start of each path is reported, so columns with the paths [label] and [label, name]
    // look alike here.
    ids.push_back(path.GetCount() > 0 ? CJuxObject::FromValue(path[0]).GetID() : 0);
  }
  return ids;
}

class ListSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::LoadEngineModel()); }
  // A test may script an action of the owner; resetting the registry keeps that script from
  // answering in the next test.
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
};

TEST_F(ListSettingsTest, PrefixedEntriesSkipTheMarkerAndCriteriaFollowTheirPositions) {
  // The index leaves the "!" marker out: b stands at 2 in the list and is found at 1. The
  // positions ApplyColumnSort stamps are counted the same way.
  EXPECT_EQ(FindPrefixedEntry(Texts({"!", "a:UP", "b:DOWN"}), "b", ':'), 1);
  EXPECT_EQ(FindPrefixedEntry(Texts({"ab:UP"}), "a", ':'), -1) << "the key ends at the separator";
  EXPECT_EQ(FindPrefixedEntry(Texts({}), "a", ':'), -1);

  const ObjectId label = JuxId_objlabel;
  const ObjectId name = JuxId_langcode;
  CJuxValueArray entries;
  // Positions 0 and 2 put name before label, and the gap at 1 does not matter. The third column
  // has a direction but no position, so it gives no entry. Group mode 3 ends up after the second
  // colon; without a mode the text ends at that colon.
  ASSERT_EQ(OrderSortCriteria(entries, ListOf({Column({label}, 2, 0, 2), Column({name}, 1, 3, 0),
                                               Column({label, name}, 1)})),
            S_OK);
  const std::string label_text =
      JuxLib::CJuxString::ConvertToString(Object(label).GetSimpleReference());
  const std::string name_text =
      JuxLib::CJuxString::ConvertToString(Object(name).GetSimpleReference());
  EXPECT_EQ(Strings(entries),
            (std::vector<std::string>{name_text + ":UP:3", label_text + ":DOWN:"}));
}

TEST_F(ListSettingsTest, ASortEntryStampsOnlyTheColumnOfItsExactPath) {
  const ObjectId label = JuxId_objlabel;
  const ObjectId name = JuxId_langcode;
  const std::string pair = ColumnPathText(ListOf({Object(label), Object(name)}));
  CJuxValueArray columns;
  // This column's path is the beginning of the pair's path, so a match on the beginning alone
  // would stamp it too.
  ASSERT_EQ(S_OK, columns.Append(Column({label}, 1, 0, 0)));
  ASSERT_EQ(S_OK, columns.Append(Column({label, name})));
  // Counted without the marker, the unknown attribute takes place 0 and the pair place 1, which is
  // the fieldlayout checked below. An entry that matches no column still uses up its place.
  const CJuxValue entries = Texts({"!", "nosuchattribute:UP", (pair + ":DOWN:2").c_str()});
  ASSERT_EQ(ApplyColumnSort(transaction_, entries, columns), S_OK);
  const CJuxAggregate single = CJuxAggregate::FromValue(columns[0]);
  const CJuxAggregate both = CJuxAggregate::FromValue(columns[1]);
  EXPECT_FALSE(JuxLib::HasValue(AggregateGetEnum_columnsort(single))) << "its old sort is cleared";
  EXPECT_EQ(AggregateGetEnum_columnsort(both).ToInteger(), 2);
  EXPECT_EQ(AggregateGetEnum_columngroup(both).ToInteger(), 2);
  EXPECT_EQ(both.GetAttributeValue(*JuxRef_fieldlayout(), 0).ToInteger(), 1);

  CJuxValueArray unchanged;
  ASSERT_EQ(S_OK, unchanged.Append(Column({label}, 1, 0, 0)));
  // An entry whose attribute cannot be found is no error, and the column itself stays in the list.
  ASSERT_EQ(ApplyColumnSort(transaction_, Texts({"nosuchattribute:DOWN"}), unchanged), S_OK);
  EXPECT_EQ(ColumnsOf(unchanged), (std::vector<ObjectId>{label}));
}

// Adds a small model and a logged-in user. The owner is of kDerived, whose base class kBase
// carries the settings attributes, so a class setting stored on kBase is reached only by walking
// up the classes. Store commits settings at the place a source reads, then Load or Cascade runs
// the whole loading and returns the setting.
class ColumnSettingsTest : public ListSettingsTest {
 protected:
  void SetUp() override {
    ListSettingsTest::SetUp();
    namespace Meta = JuxLib::Meta;
    JuxLib::ModelBuilder b;
    b.SetEntry("listsettings");
    b.Attribute(kTitle, "title", Meta::kStringAttribute, Meta::Sys(11));
    b.Attribute(kCount, "count", Meta::kStringAttribute, Meta::Sys(11));
    b.AggregateType(kRowType, "Row", {kTitle, kCount});
    b.Attribute(kRows, "rows", Meta::kAggregateAttribute, kRowType, true);
    b.Attribute(kOther, "others", Meta::kAggregateAttribute, kRowType, true);
    b.Class(kBase, "ListBase", {Meta::kObject}, {JuxId_objectviews, JuxId_classviews});
    b.Class(kDerived, "ListDerived", {kBase}, {});
    b.Object(kOwner, kDerived);
    b.Object(kSearchObject, kBase);
    // An ordinary object that tests put in a column's path in place of an attribute, so that they
    // can delete it and leave the path pointing at nothing.
    b.Object(kGone, kBase);
    b.Class(kDefiningClass, "Definer", {Meta::kObject}, {JuxId_itemdefinitions});
    b.Object(kDefiner, kDefiningClass);
    b.Object(kTarget, kDefiningClass);
    b.Class(kEnvironmentClass, "ListEnvironment", {Meta::kUserEnvironment}, {JuxId_envsettings});
    b.Object(kEnvironment, kEnvironmentClass);
    b.User(kUser, "lister", {}, kEnvironment);
    // The user has to be committed before the login, and the login has to come before the tests
    // that read the current user's environment.
    ASSERT_TRUE(b.Commit()) << b.GetError();
    ASSERT_EQ(S_OK, JuxLib::CJuxRuntime::Login(Object(kUser)));
  }
  // The settings are committed through a builder of their own, so they are in the store before the
  // cascade runs. Tests call this repeatedly for one attribute and expect the last value to stand.
  void Store(ObjectId object, ObjectId attribute, const CJuxValue& settings) {
    JuxLib::ModelBuilder b;
    b.Set(object, attribute, settings);
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }
  // The setting the cascade gives for the owner's list `attribute` (named
  // "rows") over `list_settings`, with `other` (0: none) as the object of
  // source 5, and the column source it reports.
  CJuxAggregate Load(CJuxDictionary& list_settings, CJuxValue& column_source,
                     const char* settings_key = "", ObjectId attribute = kRows,
                     ObjectId other = 0) {
    // The flags keep their defaults: the user's settings are read, and a setting without columns
    // gets the label column, by which tests recognise that no source answered.
    ListColumnRequest request;
    request.owner = Object(kOwner);
    request.attribute = Object(attribute);
    if (other != 0) request.other = Object(other);
    request.list_name = "rows";
    request.settings_key = Text(settings_key);
    CJuxAggregate setting;
    CJuxValue fuzzy;
    EXPECT_EQ(
        LoadListColumnSettings(transaction_, request, list_settings, column_source, setting, fuzzy),
        S_OK);
    return setting;
  }
  CJuxAggregate Cascade(CJuxValue& column_source, const char* settings_key = "") {
    // The dictionary is empty but not blank, so no view, column source or template comes from it,
    // and the answer rests on the store and on `column_source` alone.
    CJuxDictionary list_settings = JuxLib::CJuxRuntime::CreateDictionary();
    return Load(list_settings, column_source, settings_key);
  }
};

TEST_F(ColumnSettingsTest, TheSettingForTheListIsChosenExactlyThenByFallbackThenAlone) {
  // Settings filed under this attribute act as the fallback for the list asked for; the table
  // mixes them with settings for the exact list.
  const ObjectId any = JuxId_viewattributes;
  // Several rules cross in the table. An exact attribute beats a fallback, and among fallbacks the
  // last wins. A key looks at its own settings first and at keyless ones after that. With
  // take_single a lone setting is taken even if it is for another list or key, but a second
  // setting beside it switches that off.
  const struct {
    const char* what;
    CJuxValue settings;
    bool take_single;
    ObjectId key;
    std::vector<ObjectId> chosen;  // its columns; empty: none chosen
    bool keeps_key;                // taken alone: unchanged, its key kept
  } cases[] = {
      {"an exact setting beats an earlier fallback",
       ListOf({Setting(any, {kCount}), Setting(kRows, {kTitle})}),
       false,
       0,
       {kTitle}},
      {"the last fallback",
       ListOf({Setting(any, {kCount}), Setting(any, {kTitle})}),
       false,
       0,
       {kTitle}},
      {"keyless settings after the key's",
       ListOf({Setting(kRows, {kTitle})}),
       false,
       kOwner,
       {kTitle}},
      {"the key's setting first",
       ListOf({Setting(kRows, {kTitle}), Setting(kRows, {kCount}, kOwner)}),
       false,
       kOwner,
       {kCount}},
      {"another list's only setting, taken alone",
       ListOf({Setting(kOther, {kCount})}),
       true,
       0,
       {kCount}},
      {"not taken without take-single", ListOf({Setting(kOther, {kCount})}), false, 0, {}},
      {"another list: the marker's",
       ListOf({Setting(kOther, {kCount}), Setting(any, {kTitle})}),
       false,
       0,
       {kTitle}},
      {"a key no setting carries: the keyless ones",
       ListOf({Setting(kRows, {kTitle}), Setting(kRows, {kCount}, kOwner)}),
       false,
       kSearchObject,
       {kTitle}},
      {"a setting made for a key is not taken without it",
       ListOf({Setting(kRows, {kCount}, kOwner), Setting(kOther, {kTitle})}),
       true,
       0,
       {}},
      {"... unless it is the only one",
       ListOf({Setting(kRows, {kCount}, kOwner)}),
       true,
       0,
       {kCount},
       true},
  };
  for (const auto& c : cases) {
    const CJuxAggregate chosen =
        SelectColumnSetting(transaction_, c.settings, Object(kRows), c.take_single,
                            c.key != 0 ? CJuxValue(Object(c.key)) : CJuxValue());
    // An empty column list in a row stands for no choice at all, so the checks of the columns and
    // the key are skipped.
    if (c.chosen.empty()) {
      EXPECT_FALSE(JuxLib::HasValue(chosen)) << c.what;
      continue;
    }
    EXPECT_EQ(ColumnsOf(chosen.GetAttribute(*JuxRef_viewcolumns())), c.chosen) << c.what;
    // A setting chosen by its key comes back without that key; only a lone setting taken as it is
    // keeps it.
    EXPECT_EQ(JuxLib::HasValue(AggregateGetObject_viewkey(chosen)), c.keeps_key) << c.what;
  }
}

TEST_F(ColumnSettingsTest, AColumnOfAnAttributeGoneIsDropped) {
  const CJuxValue settings = ListOf({Setting(kRows, {kTitle, kGone})});
  // The deletion stays uncommitted in `transaction_`; passing the same transaction to the
  // selection is what lets it see the column's object as gone. The settings were built before,
  // while the object still existed.
  ASSERT_EQ(transaction_.DeleteObject(Object(kGone)), S_OK);
  bool changed = false;
  const CJuxAggregate chosen =
      SelectColumnSetting(transaction_, settings, Object(kRows), true, CJuxValue(), &changed);
  // `changed` tells the caller that the chosen setting differs from the stored one, here by a
  // dropped column.
  EXPECT_TRUE(changed);
  EXPECT_EQ(ColumnsOf(chosen.GetAttribute(*JuxRef_viewcolumns())), (std::vector<ObjectId>{kTitle}));
}

TEST_F(ColumnSettingsTest, TheCascadeTakesTheFirstSourceThatAnswers) {
  {
    // The steps build on each other: the store gains a class setting, then an owner setting, and
    // the earlier one stays. With nothing stored, a new setting with the label column comes back
    // and no source number is reported.
    CJuxValue source;
    const CJuxAggregate setting = Cascade(source);
    EXPECT_FALSE(JuxLib::HasValue(source)) << "nothing found: the source stays blank";
    EXPECT_EQ(ColumnsOf(setting.GetAttribute(*JuxRef_viewcolumns())),
              (std::vector<ObjectId>{JuxId_objlabel}));
  }
  // Stored on the base class while the owner is of the derived one, so finding it takes a step up
  // the classes. Sources 0, 1 and 2 find nothing first, and the number reported is 3.
  Store(kBase, JuxId_classviews, ListOf({Setting(kRows, {kCount})}));
  {
    CJuxValue source;
    EXPECT_EQ(ColumnsOf(Cascade(source).GetAttribute(*JuxRef_viewcolumns())),
              (std::vector<ObjectId>{kCount}))
        << "the base class's setting";
    EXPECT_EQ(source.ToInteger(), 3);
  }
  // Source 2 runs before 3, so the owner's setting now hides the class's, which is still stored.
  Store(kOwner, JuxId_objectviews, ListOf({Setting(kRows, {kTitle})}));
  {
    CJuxValue source;
    EXPECT_EQ(ColumnsOf(Cascade(source).GetAttribute(*JuxRef_viewcolumns())),
              (std::vector<ObjectId>{kTitle}))
        << "the owner's own before the classes'";
    EXPECT_EQ(source.ToInteger(), 2);
  }
  {
    // 3 makes the cascade non-automatic, so source 2 is not asked although it has a setting, and
    // the class's column comes back.
    CJuxValue source = JuxLib::CJuxInteger::FromInt64(3);
    EXPECT_EQ(ColumnsOf(Cascade(source).GetAttribute(*JuxRef_viewcolumns())),
              (std::vector<ObjectId>{kCount}))
        << "a stored source is tried alone";
  }
}

// A column definition named `name` of `path`, taking the place of
// `predecessor` (empty: none), pointing at `target` (0: none).
CJuxValue Definition(const char* name, ObjectId path, const char* predecessor,
                     ObjectId target = 0) {
  // The path has a single step, and its attribute is what ColumnsOf reports for the built column.
  CJuxAggregate element = CJuxAggregate::Create(*JuxRef_pathelements());
  EXPECT_EQ(S_OK, element.SetAttributeValue(*JuxRef_pathattribute(), Object(path)));
  CJuxAggregate definition = CJuxAggregate::Create(*JuxRef_itemdefinitions());
  EXPECT_EQ(S_OK, definition.SetAttributeValue(*JuxRef_itemname(), Text(name)));
  EXPECT_EQ(S_OK, definition.SetAttribute(*JuxRef_pathelements(), ListOf({element})));
  if (*predecessor != '\0') {
    EXPECT_EQ(S_OK, definition.SetAttributeValue(*JuxRef_itempredecessor(), Text(predecessor)));
  }
  if (target != 0) {
    EXPECT_EQ(S_OK, definition.SetAttributeValue(*JuxRef_nesteditems(), Object(target)));
  }
  return definition;
}

TEST_F(ColumnSettingsTest, DefinitionsOfAnotherObjectBecomeColumnsMovedOnceEach) {
  CJuxValueArray columns;
  // A column is already in the list, so that a build that finds no definitions can be seen to
  // leave it there.
  ASSERT_EQ(S_OK, columns.Append(Column({kTitle})));
  ASSERT_EQ(BuildColumnsFromDefinitions(transaction_, "rows", Object(kDefiner), columns), S_OK);
  EXPECT_EQ(ColumnsOf(columns), (std::vector<ObjectId>{kTitle})) << "no definitions: untouched";

  // The definition is picked by the list's name, not by its place: "other" comes first and points
  // back at the definer, while "rows" points at kTarget, whose definitions become the columns.
  Store(
      kDefiner, JuxId_itemdefinitions,
      ListOf({Definition("other", kTitle, "", kDefiner), Definition("rows", kTitle, "", kTarget)}));
  // Moving the entries in turn to the index of the one each names gives the expected orders. With
  // b naming a, a b becomes b a. With a and b naming each other it goes to b a and back to a b.
  // The cycle of three runs from a b c through b a c and a c b to c a b.
  const struct {
    const char* what;
    CJuxValue definitions;
    std::vector<ObjectId> columns;
  } cases[] = {
      {"in order",
       ListOf({Definition("a", kTitle, ""), Definition("b", kCount, "")}),
       {kTitle, kCount}},
      {"an entry takes the place it names",
       ListOf({Definition("a", kTitle, ""), Definition("b", kCount, "a")}),
       {kCount, kTitle}},
      {"entries naming each other end",
       ListOf({Definition("a", kTitle, "b"), Definition("b", kCount, "a")}),
       {kTitle, kCount}},
      {"a cycle of three ends, each entry moved once",
       ListOf({Definition("a", kTitle, "b"), Definition("b", kCount, "c"),
               Definition("c", kOther, "a")}),
       {kOther, kTitle, kCount}},
  };
  for (const auto& c : cases) {
    // Only the target's definitions change from case to case; the definer keeps pointing at it.
    Store(kTarget, JuxId_itemdefinitions, c.definitions);
    CJuxValueArray built;
    ASSERT_EQ(BuildColumnsFromDefinitions(transaction_, "rows", Object(kDefiner), built), S_OK)
        << c.what;
    EXPECT_EQ(ColumnsOf(built), c.columns) << c.what;
  }
}

// settings[scope][identification]["rows"]["columns"] = `settings`, or
// settings["ad"]["rows"]["columns"].
CJuxDictionary UserSettings(std::initializer_list<std::pair<const char*, const char*>> places,
                            const CJuxValue& settings) {
  CJuxDictionary root = JuxLib::CJuxRuntime::CreateDictionary();
  for (const auto& [scope, identification] : places) {
    CJuxDictionary list = JuxLib::CJuxRuntime::CreateDictionary();
    EXPECT_EQ(S_OK, list.SetEntry("columns", settings));
    CJuxDictionary by_name = JuxLib::CJuxRuntime::CreateDictionary();
    EXPECT_EQ(S_OK, by_name.SetEntryValue("rows", list));
    // Scope "ad" has no level for an identification, so an empty one puts the list names directly
    // under the scope.
    if (*identification == '\0') {
      EXPECT_EQ(S_OK, root.SetEntryValue(scope, by_name));
      continue;
    }
    CJuxDictionary by_identification = JuxLib::CJuxRuntime::CreateDictionary();
    EXPECT_EQ(S_OK, by_identification.SetEntryValue(identification, by_name));
    EXPECT_EQ(S_OK, root.SetEntryValue(scope, by_identification));
  }
  return root;
}

std::uint32_t StoredColumnCount(const char* scope, const char* identification) {
  // A new transaction sees what was committed and not what the caller's transaction still holds.
  JuxLib::CJuxTransaction fresh(JuxLib::CJuxTransaction::kCreateNew);
  const CJuxDictionary list =
      LoadListSettingsDictionary(ReadUserSettings(fresh), "rows", identification, scope);
  return CJuxAggregate::FromValue(list.GetEntryValue("columns"))
      .GetAttribute(*JuxRef_viewcolumns())
      .GetValueCount();
}

TEST_F(ColumnSettingsTest, TheOtherObjectsSettingWithoutColumnsTakesItsBuiltColumns) {
  Store(kDefiner, JuxId_itemdefinitions, ListOf({Definition("rows", kTitle, "", kTarget)}));
  Store(kTarget, JuxId_itemdefinitions, ListOf({Definition("a", kCount, "")}));
  CJuxAggregate empty = Setting(kRows, {});
  // The filter object serves as a mark: if it shows up in the result, the stored setting was
  // copied and filled, and if not, a new one was made.
  ASSERT_EQ(S_OK, AggregateSet_filterobject(empty, Object(kOwner)));
  const std::string other = JuxLib::CJuxString::ConvertToString(Object(kDefiner).GetAddress());
  // The unstored case has to come first, since the setting stays in the store once written.
  for (const bool stored : {false, true}) {
    if (stored) {
      Store(kEnvironment, JuxId_envsettings,
            UserSettings({{"ox", other.c_str()}}, ListOf({empty})));
    }
    // The dictionary must hold no view here: with source 5 such a view would answer before the
    // other object is asked.
    CJuxDictionary list_settings = JuxLib::CJuxRuntime::CreateDictionary();
    // 5 runs the automatic cascade. The user's entry is filed under the definer's address, so the
    // lookup for the owner misses it and the later step for `other` finds it.
    CJuxValue source = JuxLib::CJuxInteger::FromInt64(5);
    const CJuxAggregate setting = Load(list_settings, source, "", kRows, kDefiner);
    EXPECT_EQ(ColumnsOf(setting.GetAttribute(*JuxRef_viewcolumns())),
              (std::vector<ObjectId>{kCount}))
        << stored;
    EXPECT_EQ(AggregateGetObject_filterobject(setting) == Object(kOwner), stored)
        << stored << ": the found setting keeps what it had";
    EXPECT_EQ(source.ToInteger(), 5);
  }
}

TEST_F(ColumnSettingsTest, DroppedColumnsAreWrittenBackInAnOwnTransactionOutsideAd) {
  // The same setting with two columns is stored in both scopes, so the two runs differ only in
  // where it lies.
  Store(kEnvironment, JuxId_envsettings,
        UserSettings({{"ox", "id1"}, {"ad", ""}}, ListOf({Setting(kRows, {kTitle, kGone})})));
  // The deletion is committed because the loading below runs in other transactions, which have to
  // see the object as gone.
  JuxLib::CJuxTransaction deletion(JuxLib::CJuxTransaction::kCreateNew);
  ASSERT_EQ(deletion.DeleteObject(Object(kGone)), S_OK);
  ASSERT_EQ(deletion.Commit(), S_OK);
  // The last number is the column count left in the store: 2 in "ad", which is only read, and 1 in
  // "ox", where the setting is written back without the column of the deleted object.
  for (const auto& [scope, identification, stored] :
       {std::tuple{"ad", "", 2u}, std::tuple{"ox", "id1", 1u}}) {
    // The whole of the user's settings is compared as text, so a write to another place in them
    // would show as well.
    const std::string before = JuxLib::CJuxString::ConvertToString(
        ReadUserSettings(JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew)).Backup());
    JuxLib::CJuxTransaction caller(JuxLib::CJuxTransaction::kCreateNew);
    CJuxAggregate setting;
    ASSERT_EQ(LoadUserColumnSetting(caller, {"rows", identification, scope, "columns"},
                                    Object(kRows), setting),
              S_OK);
    EXPECT_EQ(ColumnsOf(setting.GetAttribute(*JuxRef_viewcolumns())),
              (std::vector<ObjectId>{kTitle}))
        << scope;
    // Dropping the caller's transaction shows that the write-back was committed in another one;
    // had it been part of this one, the count in "ox" would be 2 again.
    ASSERT_EQ(caller.Abort(), S_OK);
    EXPECT_EQ(StoredColumnCount(scope, identification), stored)
        << scope << ": committed although the caller's transaction was dropped";
    const std::string after = JuxLib::CJuxString::ConvertToString(
        ReadUserSettings(JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew)).Backup());
    EXPECT_EQ(after == before, std::string_view(scope) == "ad") << scope;
  }
}

// A named list value of the user (JUX.1.1001.1.439266).
CJuxValue NamedList(const char* list, const char* key, const char* name,
                    std::initializer_list<const char*> values) {
  CJuxAggregate entry = CJuxAggregate::Create(*JuxRef_ColumnInfo());
  EXPECT_EQ(S_OK, entry.SetAttributeValue(Object(JuxId_columninfoview), Text(list)));
  EXPECT_EQ(S_OK, entry.SetAttributeValue(Object(JuxId_columninfokey), Text(key)));
  EXPECT_EQ(S_OK, entry.SetAttributeValue(Object(JuxId_columninfodata), Text(name)));
  EXPECT_EQ(S_OK, entry.SetAttribute(*JuxRef_columninfovalues(), Texts(values)));
  return entry;
}

TEST_F(ColumnSettingsTest, AUserListValueWithoutValuesCountsAsMissing) {
  // Both entries have the same list, key and name. The first has no values and would end the
  // lookup if it counted.
  CJuxValue entries =
      ListOf({NamedList("rows", "k", "sort", {}), NamedList("rows", "k", "sort", {"b:UP"})});
  ASSERT_EQ(ObjectCallAction_WriteColumnInfo(JuxLib::CJuxRuntime::GetCurrentUserEnvironment(),
                                             transaction_, *JuxRef_ColumnInfo(), entries),
            S_OK);
  // A value put in beforehand tells a result left alone from one that was cleared.
  CJuxValue found = Texts({"untouched"});
  FindUserListSetting(transaction_, "rows", "k", "sort", found);
  EXPECT_EQ(Strings(found), (std::vector<std::string>{"b:UP"}));
  found = Texts({"untouched"});
  FindUserListSetting(transaction_, "rows", "", "sort", found);
  EXPECT_EQ(Strings(found), (std::vector<std::string>{"untouched"})) << "no key: nothing";

  // Only the empty entry for the owner's list: the sort comes from the
  // columns.
  const std::string owner = JuxLib::CJuxString::ConvertToString(Object(kOwner).GetAddress());
  // Filed under the owner's address because the request below has no settings key, and the loading
  // then falls back to that address.
  entries = ListOf({NamedList("rows", owner.c_str(), "sort", {})});
  ASSERT_EQ(ObjectCallAction_WriteColumnInfo(JuxLib::CJuxRuntime::GetCurrentUserEnvironment(),
                                             transaction_, *JuxRef_ColumnInfo(), entries),
            S_OK);
  CJuxAggregate sorted = Setting(kRows, {});
  // Direction 1 at position 0 without a group mode gives the text ending in ":UP:" expected below.
  ASSERT_EQ(S_OK, sorted.SetAttribute(*JuxRef_viewcolumns(), ListOf({Column({kTitle}, 1, 0, 0)})));
  Store(kOwner, JuxId_objectviews, ListOf({sorted}));
  ListColumnRequest request;
  request.owner = Object(kOwner);
  request.attribute = Object(kRows);
  request.list_name = "rows";
  CJuxDictionary list_settings = JuxLib::CJuxRuntime::CreateDictionary();
  CJuxValue source;
  CJuxAggregate setting;
  CJuxValue fuzzy;
  ASSERT_EQ(LoadListColumnSettings(transaction_, request, list_settings, source, setting, fuzzy),
            S_OK);
  EXPECT_EQ(Strings(list_settings.GetEntry("sort")),
            (std::vector<std::string>{ColumnPathText(ListOf({Object(kTitle)})) + ":UP:"}));
  // The setting came from the owner, source 2, and that number is written back along with the
  // sort.
  EXPECT_EQ(list_settings.GetEntryValue("columnsource").ToInteger(), 2);
}

TEST_F(ColumnSettingsTest, ASearchKeyInAnyCaseStartsTheClassWalkAtItsObject) {
  const std::string address =
      JuxLib::CJuxString::ConvertToString(Object(kSearchObject).GetAddress());
  // The first two rows have both the prefix and a search list's attribute. The third lacks the
  // attribute and the fourth the prefix, and each of these falls back to the owner's class.
  const struct {
    const char* what;
    std::string key;
    ObjectId attribute;
    ObjectId start;
    bool search;
  } cases[] = {
      {"capitals", "SEARCH_" + address, JuxId_listobjects, kSearchObject, true},
      {"after other text", "x_search_" + address, JuxId_searchobjects, kSearchObject, true},
      {"another list", "search_" + address, kRows, kDerived, false},
      {"no prefix", address, JuxId_listobjects, kDerived, false},
  };
  for (const auto& c : cases) {
    // It starts true because the search case is expected to clear it; in the other cases it must
    // keep the caller's value.
    bool default_off = true;
    bool search = false;
    const CJuxObject start =
        ResolveSearchSettingsKey(Object(kOwner), Object(c.attribute), c.key, default_off, search);
    EXPECT_EQ(start.GetID(), c.start) << c.what;
    EXPECT_EQ(search, c.search) << c.what;
    EXPECT_EQ(default_off, !c.search) << c.what;
  }
}

TEST_F(ColumnSettingsTest, AClassSettingForTheScopeOfTheOwnerComesBeforeTheKeylessOne) {
  {
    JuxLib::ModelBuilder b;
    b.Class(kRuleClass, "ListScopingRule", {JuxLib::Meta::kComponentObject},
            {JuxId_valuesexpression});
    b.Object(kRule, kRuleClass);
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }
  // One keyless setting and one for each of two objects. The rule's expression supplies the key,
  // so kCount shows that the owner was used and kTitle that the keyless setting answered; kOther
  // would mean a wrong key.
  Store(kBase, JuxId_classviews,
        ListOf({Setting(kRows, {kTitle}), Setting(kRows, {kCount}, kOwner),
                Setting(kRows, {kOther}, kSearchObject)}));
  const struct {
    const char* what;
    bool rule;
    std::vector<const char*> lines;
    std::vector<ObjectId> chosen;
  } cases[] = {
      {"no scoping rule", false, {}, {kTitle}},
      {"the rule names the owner", true, {"juxobj"}, {kCount}},
      {"a rule without an expression", true, {}, {kTitle}},
      {"an expression that fails", true, {"nosuchname"}, {kTitle}},
      {"an expression that gives no object", true, {"'text'"}, {kTitle}},
  };
  for (const auto& c : cases) {
    CJuxValueArray lines;
    for (const char* line : c.lines) ASSERT_EQ(S_OK, lines.Append(Text(line)));
    // The rows share one rule object, and its expression is replaced before each run.
    Store(kRule, JuxId_valuesexpression, lines);
    ASSERT_EQ(JuxTools::SetScopingRule(transaction_, c.rule ? Object(kRule) : CJuxObject()), S_OK);
    // The start is blank, so the walk is given no class here, and the setting on the owner's base
    // class is still expected.
    const CJuxAggregate found =
        FindClassColumnSetting(transaction_, Object(kOwner), CJuxObject(), Object(kRows), false);
    EXPECT_EQ(ColumnsOf(found.GetAttribute(*JuxRef_viewcolumns())), c.chosen) << c.what;
    EXPECT_FALSE(JuxLib::HasValue(AggregateGetObject_viewkey(found))) << c.what;
  }
}

TEST_F(ColumnSettingsTest, AnOwnerDecisionWithoutSettingsSkipsTheOwnersButNotTheClasses) {
  Store(kOwner, JuxId_objectviews, ListOf({Setting(kRows, {kTitle})}));
  Store(kBase, JuxId_classviews, ListOf({Setting(kRows, {kCount})}));
  // The script stands in for the owner's method. Its parameters follow the call in OwnerDecision:
  // 2 is `first`, 3 the decision and 4 the settings. It decides on the first call and gives an
  // empty list.
  JuxLib::ActionRegistry::Get().Script(JuxId_ColumnValuesAction, [](JuxLib::ActionContext& call) {
    const bool first = JuxLib::GetParameterValue(call.method, 2).ToBoolean();
    HRESULT hr =
        JuxLib::SetParameter(call.method, 3, CJuxObject(), JuxLib::CJuxBoolean::FromBool(first));
    if (SUCCEEDED(hr)) hr = JuxLib::SetParameter(call.method, 4, CJuxObject(), CJuxValueArray());
    return hr;
  });
  CJuxValue source;
  // The handled first call closes sources 1 and 2 and the second decision. No other object is set,
  // so the class setting answers with 3, although the owner has a setting of its own.
  EXPECT_EQ(ColumnsOf(Cascade(source).GetAttribute(*JuxRef_viewcolumns())),
            (std::vector<ObjectId>{kCount}));
  EXPECT_EQ(source.ToInteger(), 3);
}

TEST_F(ColumnSettingsTest, AStoredOwnerSourceIsTriedAloneAndElseTheDefaultColumnShows) {
  Store(kBase, JuxId_classviews, ListOf({Setting(kRows, {kCount})}));
  // With 2 the cascade is not automatic, so source 3 is passed over and the setting is a new one.
  // As the number was given, it stays 2 even though that source found nothing.
  CJuxValue source = JuxLib::CJuxInteger::FromInt64(2);
  EXPECT_EQ(ColumnsOf(Cascade(source).GetAttribute(*JuxRef_viewcolumns())),
            (std::vector<ObjectId>{JuxId_objlabel}))
      << "the classes' setting is not looked at";
  EXPECT_EQ(source.ToInteger(), 2);
}

TEST_F(ColumnSettingsTest, TheListControlsReadTheSettingOfTheKeyOrTheShownSetAndLeaveItElse) {
  CJuxDictionary list_settings = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(S_OK, list_settings.SetEntry("columns", ListOf({Setting(kRows, {kTitle})})));
  ASSERT_EQ(S_OK, list_settings.SetEntry("columnssimple", ListOf({Setting(kRows, {kCount})})));
  ASSERT_EQ(S_OK, list_settings.SetEntry("columnsfuzzy", ListOf({Setting(kRows, {kCount})})));
  // Two columns, unlike the settings in the dictionary, show that a call left the setting as it
  // was.
  const CJuxAggregate untouched = Setting(kOther, {kTitle, kCount});
  const struct {
    const char* what;
    bool simple;
    const char* key;
    std::vector<ObjectId> setting;
  } cases[] = {
      {"the full set", false, "", {kTitle}},
      {"the simple set it shows", true, "", {kCount}},
      {"the key given", false, "columnssimple", {kCount}},
      {"a key holding nothing", false, "columnsnone", {kTitle, kCount}},
  };
  for (const auto& c : cases) {
    // An empty key leaves the choice to this entry; the row that names "columnssimple" gets the
    // simple set without it.
    if (c.simple) {
      ASSERT_EQ(S_OK, list_settings.SetEntry("usesimplecolumns", Texts({"1"})));
    } else {
      ASSERT_EQ(S_OK, list_settings.ClearEntry("usesimplecolumns"));
    }
    CJuxAggregate setting = untouched;
    ASSERT_EQ(GetColumnSettings(transaction_, list_settings, c.key, Object(kRows), setting), S_OK);
    EXPECT_EQ(ColumnsOf(setting.GetAttribute(*JuxRef_viewcolumns())), c.setting) << c.what;
  }
  CJuxValue columns = ListOf({Column({kTitle})});
  ASSERT_EQ(ReadFuzzyColumns(transaction_, list_settings, "columnsfuzzy", Object(kRows), columns),
            S_OK);
  EXPECT_EQ(ColumnsOf(columns), (std::vector<ObjectId>{kCount}));
  columns = ListOf({Column({kTitle})});
  // A blank dictionary is no error: the call still answers S_OK.
  ASSERT_EQ(
      ReadFuzzyColumns(transaction_, CJuxDictionary(), "columnsfuzzy", Object(kRows), columns),
      S_OK);
  EXPECT_EQ(ColumnsOf(columns), (std::vector<ObjectId>{kTitle})) << "no settings: untouched";
}

TEST_F(ColumnSettingsTest, TheSearchClassComesWithTheResultOfItsLookup) {
  const std::string address =
      JuxLib::CJuxString::ConvertToString(Object(kSearchObject).GetAddress());
  // A 0 in `start` means the start object is not compared, as for the failed lookup.
  const struct {
    const char* what;
    std::string key;
    ObjectId start;
    bool found;
  } cases[] = {
      {"a search object", "Search_" + address, kSearchObject, true},
      {"an address naming nothing", "search_JUX.1.500.1.7999", 0, false},
      {"no search key", "rows", kDerived, true},
  };
  for (const auto& c : cases) {
    bool default_off = true;
    bool search = false;
    CJuxObject start;
    const HRESULT looked = ResolveSearchSettingsClass(Object(kOwner), Object(JuxId_listobjects),
                                                      c.key, start, default_off, search);
    EXPECT_EQ(SUCCEEDED(looked), c.found) << c.what;
    if (c.start != 0) {
      EXPECT_EQ(start.GetID(), c.start) << c.what;
    }
    // The flag is true for the address naming nothing too: it tells that the key asks for a search
    // object, and the result tells whether there is one.
    EXPECT_EQ(search, c.key != "rows") << c.what;
  }
}

TEST_F(ListSettingsTest, AViewKindIsItsCodesNumberAndTheSelectedEntryIsFoundWithoutMarking) {
  // Codes are matched with their case: "tn" gives 2, while "TN" and an empty code give 1, the
  // answer for a code without a match.
  for (const auto& [code, kind] : std::vector<std::pair<const char*, std::int64_t>>{
           {"tn", 2}, {"cv", 6}, {"co", 7}, {"pg", 8}, {"TN", 1}, {"", 1}}) {
    EXPECT_EQ(ParseViewKind(code), kind) << code;
  }
  const auto entry = [](std::int64_t kind, bool selected) {
    CJuxAggregate mode = CJuxAggregate::Create(*JuxRef_displaymodes());
    EXPECT_EQ(S_OK, mode.SetAttributeValue(*JuxRef_modekind(), JuxLib::CJuxEnum::FromInt64(kind)));
    EXPECT_EQ(S_OK, mode.SetAttributeValue(*JuxRef_modeselected(),
                                           JuxLib::CJuxBoolean::FromBool(selected)));
    return mode;
  };
  // 9 is outside the list, so an index that was written can be told from one left alone.
  std::uint32_t index = 9;
  // Two entries are selected, at 1 and 2, and the first of them counts.
  const CJuxAggregate found =
      FindSelectedViewKindEntry(ListOf({entry(6, false), entry(2, true), entry(7, true)}), &index);
  EXPECT_EQ(found.GetAttributeValue(*JuxRef_modekind(), 0).ToInteger(), 2);
  EXPECT_EQ(index, 1u);
  index = 9;
  const CJuxValue unselected = ListOf({entry(6, false)});
  EXPECT_FALSE(JuxLib::HasValue(FindSelectedViewKindEntry(unselected, &index)));
  EXPECT_EQ(index, 9u) << "none selected: the index stays";
  EXPECT_FALSE(CJuxAggregate::FromValue(JuxLib::GetListElement(unselected, 0))
                   .GetAttributeValue(*JuxRef_modeselected(), 0)
                   .ToBoolean())
      << "nothing is marked";
  // The index pointer may be null, and an empty list gives a blank entry.
  EXPECT_FALSE(JuxLib::HasValue(FindSelectedViewKindEntry(CJuxValueArray(), nullptr)));
}

// The owner's list settings passed to the cascade: `view` under the column
// key, "usesimplecolumns" holding false when `simple`, the column source
// unless it is -1.
CJuxDictionary PassedSettings(const CJuxAggregate& view, bool simple, std::int64_t source) {
  CJuxDictionary list_settings = JuxLib::CJuxRuntime::CreateDictionary();
  EXPECT_EQ(S_OK, list_settings.SetEntry(simple ? "columnssimple" : "columns", ListOf({view})));
  if (simple) {
    // The full columns differ from the passed view, so a mix-up of the two keys would show in the
    // result.
    EXPECT_EQ(S_OK, list_settings.SetEntry("columns", ListOf({Setting(kRows, {kOther})})));
    EXPECT_EQ(S_OK, list_settings.SetEntry("usesimplecolumns",
                                           ListOf({JuxLib::CJuxBoolean::FromBool(false)})));
  }
  if (source >= 0) {
    EXPECT_EQ(S_OK,
              list_settings.SetEntryValue("columnsource", JuxLib::CJuxInteger::FromInt64(source)));
  }
  return list_settings;
}

TEST_F(ColumnSettingsTest, TheCurrentViewComesFromItsSourceAndIsWrittenUnderItsKeys) {
  const std::string owner = JuxLib::CJuxString::ConvertToString(Object(kOwner).GetAddress());
  // Stored under "columns" only, so the user's setting is found for the full set and not for
  // "columnssimple".
  CJuxDictionary stored = UserSettings({{"ox", owner.c_str()}}, ListOf({Setting(kRows, {kCount})}));
  Store(kEnvironment, JuxId_envsettings, stored);
  // Without a source the cascade starts at 0, where the stored kCount replaces the passed kTitle.
  // Source 5 does not ask for the user's view while the dictionary has one. Source 3 reads
  // neither, finds no class setting, and the new setting with the label column overwrites the
  // passed view. In the simple row the store has no entry, so the passed view stays.
  const struct {
    const char* what;
    std::int64_t source;  // -1: absent
    bool simple;
    std::vector<ObjectId> shown;
    std::int64_t written_source;
  } cases[] = {
      {"no source: the own settings replace the passed view", -1, false, {kCount}, 0},
      {"source 5: the passed view stays", 5, false, {kTitle}, 5},
      {"source 3 with nothing stored: the label column", 3, false, {JuxId_objlabel}, 3},
      {"usesimplecolumns holding false: the simple entries", -1, true, {kTitle}, -1},
  };
  for (const auto& c : cases) {
    CJuxDictionary list_settings = PassedSettings(Setting(kRows, {kTitle}), c.simple, c.source);
    CJuxValue source;
    const CJuxAggregate setting = Load(list_settings, source);
    EXPECT_EQ(ColumnsOf(setting.GetAttribute(*JuxRef_viewcolumns())), c.shown) << c.what;
    const char* column_key = c.simple ? "columnssimple" : "columns";
    EXPECT_EQ(ColumnsOf(list_settings.GetEntryValue(column_key)), c.shown) << c.what;
    // None of the columns carries a sort, so the entry is an empty list, and it still counts as
    // present.
    EXPECT_TRUE(list_settings.TestEntry(c.simple ? "sortsimple" : "sort")) << c.what;
    if (c.simple) {
      EXPECT_EQ(ColumnsOf(list_settings.GetEntryValue("columns")), (std::vector<ObjectId>{kOther}))
          << c.what << ": the full columns are left alone";
      EXPECT_FALSE(list_settings.TestEntry("sort")) << c.what;
    }
    if (c.written_source >= 0) {
      EXPECT_EQ(list_settings.GetEntryValue("columnsource").ToInteger(), c.written_source)
          << c.what;
    }
  }
  // A stored "columns" that is no list of views: the next source answers.
  CJuxDictionary broken = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(S_OK, broken.SetEntry("columns", Text("no view")));
  CJuxDictionary by_name = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(S_OK, by_name.SetEntryValue("rows", broken));
  CJuxDictionary by_owner = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(S_OK, by_owner.SetEntryValue(owner.c_str(), by_name));
  CJuxDictionary root = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(S_OK, root.SetEntryValue("ox", by_owner));
  Store(kEnvironment, JuxId_envsettings, root);
  // Stored only now, because the source 3 row above relies on the classes having nothing.
  Store(kBase, JuxId_classviews, ListOf({Setting(kRows, {kCount})}));
  CJuxValue source;
  EXPECT_EQ(ColumnsOf(Cascade(source).GetAttribute(*JuxRef_viewcolumns())),
            (std::vector<ObjectId>{kCount}));
  EXPECT_EQ(source.ToInteger(), 3);
}

TEST_F(ColumnSettingsTest, SortTextsFollowThePrioritiesAndAStoredRecordWins) {
  const std::string title = ColumnPathText(ListOf({Object(kTitle)}));
  const std::string count = ColumnPathText(ListOf({Object(kCount)}));
  CJuxValueArray texts;
  // kCount has position 0 and kTitle 1, so kCount comes first although it is listed second. The
  // third column has no path and the last one no position.
  ASSERT_EQ(OrderSortCriteria(texts, ListOf({Column({kTitle}, 1, 0, 1), Column({kCount}, 2, 3, 0),
                                             Column({}, 1, 0, 2), Column({kOther}, 1, 0, -1)})),
            S_OK);
  EXPECT_EQ(Strings(texts), (std::vector<std::string>{count + ":DOWN:3", title + ":UP:"}))
      << "priority 0 first; no text without a path or with a negative priority";

  // Sort texts name attribute definitions by reference: the engine's.
  const ObjectId label = JuxId_objlabel;
  const ObjectId name = JuxId_langcode;
  CJuxAggregate sorted = Setting(kRows, {});
  ASSERT_EQ(S_OK, sorted.SetAttribute(*JuxRef_viewcolumns(),
                                      ListOf({Column({label}, 1, 0, 0), Column({name})})));
  Store(kOwner, JuxId_objectviews, ListOf({sorted}));
  const std::string owner = JuxLib::CJuxString::ConvertToString(Object(kOwner).GetAddress());
  // The number after the second colon is larger than 64 bits can hold, and the group mode checked
  // below is 0.
  const std::string huge = ColumnPathText(ListOf({Object(name)})) + ":UP:99999999999999999999";
  // The record sorts by name, while the columns' own sort is on label. The record wins, so label
  // loses its sort and name gets direction 1 at position 0.
  CJuxValue records = ListOf({NamedList("rows", owner.c_str(), "sort", {"!", huge.c_str()})});
  ASSERT_EQ(ObjectCallAction_WriteColumnInfo(JuxLib::CJuxRuntime::GetCurrentUserEnvironment(),
                                             transaction_, *JuxRef_ColumnInfo(), records),
            S_OK);
  CJuxValue source;
  const CJuxAggregate setting = Cascade(source);
  const CJuxValueArray columns = AggregateGetAggregateList_viewcolumns(setting);
  ASSERT_EQ(columns.GetCount(), 2u);
  const CJuxAggregate first = CJuxAggregate::FromValue(columns[0]);
  const CJuxAggregate second = CJuxAggregate::FromValue(columns[1]);
  EXPECT_FALSE(JuxLib::HasValue(AggregateGetEnum_columnsort(first))) << "its own sort is replaced";
  EXPECT_EQ(AggregateGetEnum_columnsort(second).ToInteger(), 1);
  EXPECT_EQ(AggregateGetEnum_columngroup(second).ToInteger(), 0) << "a number out of range is 0";
  EXPECT_EQ(AggregateGetInteger_fieldlayout(second).ToInteger(), 0) << "the marker is not counted";
}

TEST_F(ColumnSettingsTest, ASearchKeyLooksUpTheExtraColumnsWhenNoSourceIsSet) {
  const std::string address =
      JuxLib::CJuxString::ConvertToString(Object(kSearchObject).GetAddress());
  const std::string key = "search_" + address;
  // Stored on the search object itself, where the class walk starts when key and attribute both
  // ask for a search.
  Store(kSearchObject, JuxId_classviews, ListOf({Setting(JuxId_listobjects, {kCount})}));
  // `extra` follows from the column source. The first row finds the class setting, so the source
  // is 3 and no fuzzy entry is made. In the other rows nothing is found, the source stays blank
  // and reads as 0, and the prefix in the key brings the fuzzy entry.
  const struct {
    const char* what;
    std::string key;
    ObjectId attribute;
    std::vector<ObjectId> shown;
    bool extra;
  } cases[] = {
      {"a search result's list: the search object's class settings, source 3",
       key,
       JuxId_listobjects,
       {kCount},
       false},
      {"another list: an ordinary one, still with extra columns",
       key,
       kRows,
       {JuxId_objlabel},
       true},
      {"a key naming nothing: no class settings",
       "search_",
       JuxId_listobjects,
       {JuxId_objlabel},
       true},
  };
  for (const auto& c : cases) {
    CJuxDictionary list_settings = JuxLib::CJuxRuntime::CreateDictionary();
    CJuxValue source;
    const CJuxAggregate setting = Load(list_settings, source, c.key.c_str(), c.attribute);
    EXPECT_EQ(ColumnsOf(setting.GetAttribute(*JuxRef_viewcolumns())), c.shown) << c.what;
    // The entry appears although the user has stored no fuzzy columns, because a new setting is
    // made to hold them.
    EXPECT_EQ(list_settings.TestEntry("columnsfuzzy"), c.extra) << c.what;
  }
}

// The model here needs only attributes of different kinds, so it does without the owner, the
// classes and the user of the other fixture.
class GroupModesTest : public ListSettingsTest {
 protected:
  void SetUp() override {
    ListSettingsTest::SetUp();
    namespace Meta = JuxLib::Meta;
    JuxLib::ModelBuilder b;
    b.SetEntry("groupmodes");
    b.Attribute(kStamp, "stamp", Meta::kDateTimeAttribute, Meta::Sys(19));
    b.Attribute(kHolder, "holder", Meta::kObjectAttribute, Meta::kObject);
    b.Attribute(kPlain, "plain", Meta::kIntegerAttribute, Meta::Sys(12));
    b.Attribute(kTitle, "title", Meta::kStringAttribute, Meta::Sys(11));
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }
};

TEST_F(GroupModesTest, EveryColumnGroupsByValueDatesByPeriodStringsAndObjectsByInitial) {
  struct Mode {
    std::int64_t mode;
    JuxLib::CJuxStringCache* (*menu_text)();
    JuxLib::CJuxStringCache* (*list_text)();
  };
  const Mode value{1, JuxStringRef_StrGroupByValue, JuxStringRef_StrGroupValue};
  const Mode initial{100, JuxStringRef_StrGroupByInitial, JuxStringRef_StrGroupInitial};
  const std::vector<Mode> dates = {
      value,
      {201, JuxStringRef_StrGroupByDay, JuxStringRef_StrGroupDay},
      {206, JuxStringRef_StrGroupByWeek, JuxStringRef_StrGroupWeek},
      {202, JuxStringRef_StrGroupByMonth, JuxStringRef_StrGroupMonth},
      {205, JuxStringRef_StrGroupByQuarter, JuxStringRef_StrGroupQuarter},
      {203, JuxStringRef_StrGroupByYear, JuxStringRef_StrGroupYear},
      {204, JuxStringRef_StrGroupByDecade, JuxStringRef_StrGroupDecade},
  };
  const struct {
    const char* what;
    ObjectId attribute;  // 0: blank
    std::vector<Mode> modes;
  } cases[] = {
      {"a date", kStamp, dates},
      {"a string", kTitle, {value, initial}},
      {"an object reference", kHolder, {value, initial}},
      {"a number", kPlain, {value}},
      {"the currency amount", JuxId_currencyamount, {value}},
      {"no attribute", 0, {value}},
  };
  for (const auto& c : cases) {
    const CJuxObject attribute = c.attribute != 0 ? Object(c.attribute) : CJuxObject();
    for (const bool menu_texts : {true, false}) {
      CJuxValueArray modes;
      CJuxValueArray texts;
      // One entry in each list beforehand shows whether new ones are appended behind it and
      // whether numbers and texts stay in step.
      ASSERT_EQ(S_OK, modes.Append(JuxLib::CJuxEnum::FromInt64(7)));
      ASSERT_EQ(S_OK, texts.Append(Text("kept")));
      ListGroupModes(attribute, modes, texts, menu_texts);
      std::vector<std::int64_t> numbers{7};
      std::vector<std::string> expected{"kept"};
      for (const Mode& mode : c.modes) {
        numbers.push_back(mode.mode);
        expected.emplace_back((menu_texts ? mode.menu_text : mode.list_text)()->GetChars());
        // An empty text on both sides would compare as equal, so the expected one is checked to
        // have content.
        EXPECT_FALSE(expected.back().empty()) << c.what;
      }
      std::vector<std::int64_t> got;
      for (std::uint32_t i = 0; i < modes.GetCount(); ++i) got.push_back(modes[i].ToInteger());
      EXPECT_EQ(got, numbers) << c.what;
      EXPECT_EQ(Strings(texts), expected) << c.what << (menu_texts ? ", the menu's" : "");
    }
  }
}

}  // namespace

// A list's appearance read and saved through the kernel, as model/ovtmosk.json
// binds the use cases: the current view, the load and save states, the
// saving and resetting of columns, sort and source, and the default views.
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/listcolumnsettings.h"
#include "h/sortentry.h"
#include "h/usersettingswrite.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/modelfile.h"
#include "juxlib/store.h"
#include "juxlib/testing/callaction.h"
#include "juxlib/testing/metamodel.h"
#include "juxlib/valueconvert.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Named apart: the test sources of the area are built as one unit.
namespace appearance_test {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::ObjectId;
namespace Meta = JuxLib::Meta;

// The two grants are created by MayNotChangeTheClass, the other objects by SetUp. The ids must
// stay distinct, since each names one object of the test model.
constexpr ObjectId kTitle = JuxLib::MakeId(500, 9401);
constexpr ObjectId kRowType = JuxLib::MakeId(500, 9402);
constexpr ObjectId kRows = JuxLib::MakeId(500, 9403);
constexpr ObjectId kFolderClass = JuxLib::MakeId(500, 9410);
constexpr ObjectId kFolder = JuxLib::MakeId(500, 9411);
constexpr ObjectId kOtherFolder = JuxLib::MakeId(500, 9412);
constexpr ObjectId kTemplate = JuxLib::MakeId(500, 9413);
constexpr ObjectId kEnvironmentClass = JuxLib::MakeId(500, 9420);
constexpr ObjectId kEnvironment = JuxLib::MakeId(500, 9421);
constexpr ObjectId kUser = JuxLib::MakeId(500, 9422);
constexpr ObjectId kKeepers = JuxLib::MakeId(500, 9430);
constexpr ObjectId kClassGrant = JuxLib::MakeId(500, 9431);
constexpr ObjectId kFolderGrant = JuxLib::MakeId(500, 9432);
// The name the settings of the list are stored under.
constexpr const char* kList = "rows";

CJuxObject Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }
CJuxValue Text(const std::string& text) { return JuxLib::CJuxString::FromCStr(text.c_str()); }
CJuxValue Integer(std::int64_t number) { return JuxLib::CJuxInteger::FromInt64(number); }
// A result may come back as a single value or as a list; of a list just the first element is
// looked at, so tests that care about the number check GetValueCount themselves.
CJuxValue First(const CJuxValue& value) {
  return value.IsArray() ? JuxLib::GetListElement(value, 0) : value;
}
std::string TextOf(const CJuxValue& value) {
  return JuxLib::CJuxString::ConvertToString(First(value));
}
// A state: true, false or none (-1).
int StateOf(const CJuxValue& value) {
  // A blank state must stay distinct from false, because the use cases leave a state blank when
  // they have nothing to offer.
  const CJuxValue state = First(value);
  if (state.GetTag() != JuxLib::JuxTag::kBoolean) return -1;
  return state.ToBoolean() ? 1 : 0;
}

// The column the views show: an attribute the kernel finds by its simple
// reference, as the sort texts name it.
CJuxObject Shown() { return *JuxRef_langcode(); }

// A view of the rows with one column sorted as `direction` (0: none).
CJuxAggregate View(std::int64_t direction) {
  CJuxAggregate view = CJuxAggregate::Create(*JuxRef_DisplayView());
  EXPECT_EQ(AggregateSet_viewattribute(view, Object(kRows)), S_OK);
  CJuxAggregate column = CreateColumnAggregate();
  EXPECT_EQ(AggregateSet_columnpath(column, CJuxValueArray::FromObject(Shown())), S_OK);
  // With direction 0 the sort attribute is not set at all. The sort tests expect 2 to be stored as
  // ":DOWN:" and 1 as ":UP:".
  if (direction != 0) {
    EXPECT_EQ(
        column.SetAttributeValue(*JuxRef_columnsort(), JuxLib::CJuxEnum::FromInt64(direction)),
        S_OK);
    EXPECT_EQ(column.SetAttributeValue(*JuxRef_fieldlayout(), Integer(0)), S_OK);
  }
  EXPECT_EQ(AggregateSet_viewcolumns(view, CJuxValueArray::FromValues(&column, 1)), S_OK);
  return view;
}

// The path of the columns of a view (the first column's first step).
CJuxObject FirstColumnPath(const CJuxValue& columns) {
  const CJuxAggregate column = CJuxAggregate::FromValue(First(columns));
  return CJuxObject::FromValue(First(column.GetAttribute(*JuxRef_columnpath())));
}

class AppearanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The engine model and the area's model come first, since the shelf classes below are built
    // from their classes and attributes. The login comes last, as the user exists only after the
    // commit.
    ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::LoadEngineModel());
    std::ifstream in(std::string(OVT_MODEL_DIR) + "/ovtmosk.json");
    const nlohmann::json file = nlohmann::json::parse(in);
    std::string error;
    ASSERT_EQ(JuxLib::LoadModelText(file.dump(), "ovtmosk", error), S_OK) << error;
    JuxLib::ModelBuilder b;
    b.SetEntry("appearance");
    b.Attribute(kTitle, "title", Meta::kStringAttribute, Meta::Sys(11));
    b.AggregateType(kRowType, "Row", {kTitle});
    b.Attribute(kRows, "rows", Meta::kAggregateAttribute, kRowType, true);
    // The shelf class carries the attributes that hold the default views, so an object, the class
    // and a template can each be given one.
    b.Class(kFolderClass, "Shelf", {Meta::kObject},
            {JuxId_objectviews, JuxId_classviews, kRows, JuxId_templatecolumns});
    b.Object(kFolder, kFolderClass, "folder");
    b.Object(kOtherFolder, kFolderClass, "otherfolder");
    b.Object(kTemplate, kFolderClass, "template");
    b.Class(kEnvironmentClass, "ShelfEnvironment", {Meta::kUserEnvironment}, {JuxId_envsettings});
    b.Object(kEnvironment, kEnvironmentClass);
    b.Role(kKeepers, "keepers");
    b.User(kUser, "shelver", {}, kEnvironment);
    ASSERT_TRUE(b.Commit()) << b.GetError();
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(kUser)), S_OK);
  }
  // The registry is shared by the whole process, so it is reset before the next test builds its
  // model again.
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  // Runs `method` on `target` with `arguments` (1-based parameters), which
  // come back as the use case left them.
  HRESULT Call(const char* method, ObjectId target, std::vector<CJuxValue>& arguments) {
    // The action is found by its reference text, so a misspelt method name shows up here as a
    // failed expectation that names it.
    const CJuxObject action =
        JuxLib::CJuxRuntime::GetObjectA((std::string("OVTMOSK@1.1001:") + method).c_str(), false);
    EXPECT_TRUE(JuxLib::HasValue(action)) << method;
    return JuxLib::Testing::CallWithArguments(Object(target), transaction_, action, arguments);
  }

  struct Current {
    HRESULT result = E_FAIL;
    CJuxValue view, columns, name, sort;
  };
  Current ReadCurrentView(ObjectId folder, const std::string& key = {},
                          const CJuxValue& choices = CJuxValue()) {
    // Parameter n is arguments[n - 1]. The list name goes in through arguments[2], and the name of
    // the view comes back in the same place.
    std::vector<CJuxValue> arguments(11);
    arguments[2] = Text(kList);
    arguments[3] = choices;
    arguments[4] = Object(kRows);
    arguments[8] = Text(key);
    Current current;
    current.result = Call("ReadCurrentView", folder, arguments);
    current.view = arguments[0];
    current.columns = arguments[1];
    current.name = arguments[2];
    current.sort = arguments[6];
    return current;
  }

  // What a list view does on "save columns": the view and its sort into the
  // list's entries, stored for the user, and the source marked the user's.
  HRESULT SaveForFolder(ObjectId folder, const CJuxAggregate& view) {
    const std::string key = Key(folder);
    // The first call puts the list's entries into prepare[2], the second stores them for the user,
    // and the third records source 0. A failing step ends the sequence before the commit.
    std::vector<CJuxValue> prepare{view,        CJuxValue(), CJuxValue(),
                                   Text(kList), Text(key),   JuxLib::CJuxBoolean::FromBool(false)};
    HRESULT hr = Call("PrepareSaveAppearance", folder, prepare);
    if (FAILED(hr)) return hr;
    hr = ObjectCallAction_SaveUserSettings(Object(folder), transaction_,
                                           JuxLib::CJuxEnum::FromInt64(0), First(prepare[2]),
                                           Text(kList), Text(key), CJuxValue(), CJuxValue());
    if (FAILED(hr)) return hr;
    std::vector<CJuxValue> source{CJuxValue(), Text(kList), Text(key), Integer(0), CJuxValue()};
    hr = Call("SaveAppearanceSource", folder, source);
    if (SUCCEEDED(hr)) hr = transaction_.Commit();
    return hr;
  }

  // settings[scope][level][the list] := `list`, as another writer stores it.
  static HRESULT UpdateSettings(const std::string& scope, const std::string& level,
                                const CJuxDictionary& list) {
    // The dictionary of the scope is copied before it is changed, so its other levels stay. That
    // of the level is made new, so other lists stored at this level are replaced.
    return UpdateUserSettings([&](const JuxLib::CJuxTransaction&, CJuxDictionary& settings) {
      CJuxDictionary by_scope = CJuxDictionary::FromValue(settings.GetEntryValue(scope.c_str()));
      by_scope =
          JuxLib::HasValue(by_scope) ? by_scope.Copy() : JuxLib::CJuxRuntime::CreateDictionary();
      CJuxDictionary by_level = JuxLib::CJuxRuntime::CreateDictionary();
      HRESULT hr = by_level.SetEntryValue(kList, list);
      if (SUCCEEDED(hr)) hr = by_scope.SetEntryValue(level.c_str(), by_level);
      if (SUCCEEDED(hr)) hr = settings.SetEntryValue(scope.c_str(), by_scope);
      return hr;
    });
  }

  // The user may read the class but change only the folder.
  static void MayNotChangeTheClass() {
    // Two grants make the difference: read on the class, read and change on the folder. Before
    // them the save states are open to every user. The ASSERT leaves just this function, so
    // callers wrap it in ASSERT_NO_FATAL_FAILURE.
    JuxLib::ModelBuilder b;
    b.Grant(kClassGrant, {kUser}, {kFolderClass}, {Meta::kRightRead});
    b.Grant(kFolderGrant, {kUser}, {kFolder}, {Meta::kRightRead, Meta::kRightChange});
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  static std::string Key(ObjectId folder) {
    // This key is the address of the folder. When SaveAppearanceSource gets no key, the entries
    // are found under the folder's identification instead, which the reset test uses.
    return JuxLib::CJuxString::ConvertToString(Object(folder).GetAddress());
  }

  // The stored entries of the list under "ox" and `key`; blank without.
  CJuxDictionary Stored(const std::string& key, const std::string& name = kList) {
    // Reads through a transaction of its own. The settings written by SaveAppearanceSource are
    // expected here without a commit of transaction_.
    const JuxLib::CJuxTransaction fresh(JuxLib::CJuxTransaction::kCreateNew);
    return LoadListSettingsDictionary(ReadUserSettings(fresh), name, key, "ox");
  }

  // Shared by the calls of one test, so what a call leaves in it is seen by the next one.
  JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
};

TEST_F(AppearanceTest, WithoutSettingsTheViewIsTheLabelColumnUnsorted) {
  // No key and no choices are given, so the answer has to come from the defaults.
  const Current current = ReadCurrentView(kFolder);
  ASSERT_EQ(current.result, S_OK);
  EXPECT_EQ(current.columns.GetValueCount(), 1u);
  EXPECT_EQ(FirstColumnPath(current.columns), *JuxRef_objlabel());
  EXPECT_EQ(current.sort.GetValueCount(), 0u);
  EXPECT_EQ(TextOf(current.name), kList) << "a given name stays";
  EXPECT_EQ(CJuxAggregate::FromValue(First(current.view)).GetTypeDefinition(),
            *JuxRef_DisplayView());
}

TEST_F(AppearanceTest, SavedColumnsAndSortAreTheNextCurrentViewAndAnotherFolderKeepsItsOwn) {
  // Direction 2 is looked for three times below: in the current view's sort, in the stored entries
  // next to the source, and in the user's own record.
  ASSERT_EQ(SaveForFolder(kFolder, View(2)), S_OK);
  const Current saved = ReadCurrentView(kFolder, Key(kFolder));
  ASSERT_EQ(saved.result, S_OK);
  EXPECT_EQ(FirstColumnPath(saved.columns), Shown());
  ASSERT_EQ(saved.sort.GetValueCount(), 1u);
  EXPECT_EQ(TextOf(saved.sort), ColumnPathText(CJuxValueArray::FromObject(Shown())) + ":DOWN:");
  const CJuxDictionary stored = Stored(Key(kFolder));
  // Source 0 was written by the last step of SaveForFolder.
  EXPECT_EQ(stored.GetEntryValue("columnsource").ToInteger(), 0);
  CJuxValue record;
  FindUserListSetting(transaction_, kList, Key(kFolder), "sort", record);
  EXPECT_EQ(record.GetValueCount(), 1u) << "the sort kept as the user's record too";

  // The other folder has a different key, so the save must not reach it and it falls back to the
  // label column.
  const Current other = ReadCurrentView(kOtherFolder, Key(kOtherFolder));
  EXPECT_EQ(FirstColumnPath(other.columns), *JuxRef_objlabel());
  EXPECT_EQ(other.sort.GetValueCount(), 0u);

  // Saved again: one record for the list, its sort replaced.
  ASSERT_EQ(SaveForFolder(kFolder, View(1)), S_OK);
  EXPECT_EQ(TextOf(ReadCurrentView(kFolder, Key(kFolder)).sort),
            ColumnPathText(CJuxValueArray::FromObject(Shown())) + ":UP:");
  // Counts the records in the user's environment: two saves of the same list must leave one.
  CJuxValue entries;
  ASSERT_EQ(ObjectCallAction_ReadColumnInfo(JuxLib::CJuxRuntime::GetCurrentUserEnvironment(),
                                            transaction_, *JuxRef_ColumnInfo(), entries),
            S_OK);
  EXPECT_EQ(entries.GetValueCount(), 1u);
}

TEST_F(AppearanceTest, PrepareWithResetStoresOneBlankColumnsValueAndKeepsTheSort) {
  // Parameter 2 is the caller's dictionary, given in and handed back.
  CJuxDictionary copy = JuxLib::CJuxRuntime::CreateDictionary();
  std::vector<CJuxValue> save{View(2),     copy,      CJuxValue(),
                              Text(kList), Text("k"), JuxLib::CJuxBoolean::FromBool(false)};
  ASSERT_EQ(Call("PrepareSaveAppearance", kFolder, save), S_OK);
  // The reset starts from the dictionary the first call returned; without it there would be no
  // earlier sort to keep.
  std::vector<CJuxValue> reset{CJuxValue(), First(save[1]), CJuxValue(),
                               Text(kList), Text("k"),      JuxLib::CJuxBoolean::FromBool(true)};
  ASSERT_EQ(Call("PrepareSaveAppearance", kFolder, reset), S_OK);
  const CJuxDictionary named = CJuxDictionary::FromValue(First(reset[2]));
  EXPECT_FALSE(JuxLib::HasValue(named.GetEntryValue("columns"))) << "no view";
  EXPECT_EQ(named.GetEntryValueCount("sort"), 1u) << "the sort of the first save stays";
  // The returned dictionary holds the entries by key, so "k" must lead to a dictionary of its own.
  const CJuxDictionary back = CJuxDictionary::FromValue(First(reset[1]));
  EXPECT_TRUE(JuxLib::HasValue(CJuxDictionary::FromValue(back.GetEntryValue("k"))));
}

TEST_F(AppearanceTest, LoadStatesNameTheSourcesHoldingSettings) {
  // The user's settings are stored at two levels: under "ox" by the identification of the object
  // and under "oc" by the reference of its class.
  const std::string key = JuxLib::CJuxString::ConvertToString(Object(kFolder).GetIdentification());
  const std::string class_key =
      JuxLib::CJuxString::ConvertToString(Object(kFolderClass).GetReference(false));
  // The answer lists the user's settings for the object, the user's for the class, the object's
  // default and the class's default, then the state in parameter 12, which is false in every case
  // here.
  const auto states = [&](const CJuxValue& choices, bool keep_in_use) {
    std::vector<CJuxValue> arguments(12);
    arguments[0] = Object(kRows);
    arguments[5] = Text(kList);
    arguments[7] = choices;
    arguments[8] = JuxLib::CJuxBoolean::FromBool(keep_in_use);
    // EXPECT is used because ASSERT cannot stand in a lambda that returns a value; store_user
    // returns nothing and may use it.
    EXPECT_EQ(Call("GetColumnLoadStates", kFolder, arguments), S_OK);
    return std::vector<int>{StateOf(arguments[1]), StateOf(arguments[2]), StateOf(arguments[3]),
                            StateOf(arguments[4]), StateOf(arguments[11])};
  };
  EXPECT_EQ(states(CJuxValue(), false), (std::vector<int>{-1, -1, -1, -1, 0})) << "none";

  const auto store_user = [&](const std::string& scope, const std::string& level) {
    CJuxDictionary list = JuxLib::CJuxRuntime::CreateDictionary();
    ASSERT_EQ(list.SetEntry("columns", CJuxValueArray::FromValue(View(0))), S_OK);
    ASSERT_EQ(UpdateSettings(scope, level, list), S_OK);
  };
  store_user("ox", key);
  EXPECT_EQ(states(CJuxValue(), false), (std::vector<int>{1, -1, -1, -1, 0})) << "own";
  store_user("oc", class_key);
  EXPECT_EQ(states(CJuxValue(), false), (std::vector<int>{1, 1, -1, -1, 0})) << "class's";
  // Both defaults are set in one commit, which turns the third and fourth states true together.
  JuxLib::ModelBuilder b;
  b.Set(kFolder, JuxId_objectviews, CJuxValueArray::FromValue(View(0)));
  b.Set(kFolderClass, JuxId_classviews, CJuxValueArray::FromValue(View(0)));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  EXPECT_EQ(states(CJuxValue(), false), (std::vector<int>{1, 1, 1, 1, 0})) << "all four";

  // The source in use reads false unless it is to be kept; a source that
  // names none changes nothing.
  for (const auto& [source, expected] : std::vector<std::pair<std::int64_t, std::vector<int>>>{
           {2, {1, 1, 0, 1, 0}}, {7, {1, 1, 1, 1, 0}}}) {
    // The choices are nested as key, list name, "columnsource". Sources count from 0, so source 2
    // is the third state and reads false when in use, while 7 matches none and leaves all four
    // true.
    CJuxDictionary named = JuxLib::CJuxRuntime::CreateDictionary();
    ASSERT_EQ(named.SetEntryValue("columnsource", Integer(source)), S_OK);
    CJuxDictionary entry = JuxLib::CJuxRuntime::CreateDictionary();
    ASSERT_EQ(entry.SetEntryValue(kList, named), S_OK);
    CJuxDictionary choices = JuxLib::CJuxRuntime::CreateDictionary();
    ASSERT_EQ(choices.SetEntryValue(key.c_str(), entry), S_OK);
    EXPECT_EQ(states(choices, false), expected) << source;
    // With keep_in_use set, the source in use stays true as well.
    EXPECT_EQ(states(choices, true), (std::vector<int>{1, 1, 1, 1, 0})) << source;
  }
}

TEST_F(AppearanceTest, SaveStatesFollowTheRights) {
  const auto states = [&]() {
    std::vector<CJuxValue> arguments(9);
    EXPECT_EQ(Call("GetColumnSaveStates", kFolder, arguments), S_OK);
    // arguments[4] is the class's default, the one state the grants below change.
    return std::vector<int>{StateOf(arguments[1]), StateOf(arguments[2]), StateOf(arguments[3]),
                            StateOf(arguments[4]), StateOf(arguments[5]), StateOf(arguments[8])};
  };
  EXPECT_EQ(states(), (std::vector<int>{1, 1, 1, 1, 1, 0})) << "open to every user";
  ASSERT_NO_FATAL_FAILURE(MayNotChangeTheClass());
  // The class's default is not offered: left blank, not false.
  EXPECT_EQ(states(), (std::vector<int>{1, 1, 1, -1, 1, 0}));
}

TEST_F(AppearanceTest, TheClassDefaultIsRefusedWithoutTheRightAndNothingIsWritten) {
  // Target 2 is the object's default, 3 the class's, and 4 the template given in the last
  // parameter. The commit follows even a refused call, so anything such a call had left in the
  // transaction would be written and found.
  const auto save = [&](std::int64_t target, const CJuxValue& column_template) {
    std::vector<CJuxValue> arguments{View(1), Integer(target), Object(kRows), column_template};
    const HRESULT hr = Call("SaveDisplayColumns", kFolder, arguments);
    EXPECT_EQ(transaction_.Commit(), S_OK);
    return hr;
  };
  ASSERT_EQ(save(3, CJuxValue()), S_OK);
  // The checks further down read through this same transaction and expect to see commits made
  // after it was opened.
  const JuxLib::CJuxTransaction fresh(JuxLib::CJuxTransaction::kCreateNew);
  EXPECT_EQ(Object(kFolderClass).GetAttribute(fresh, *JuxRef_classviews()).GetValueCount(), 1u);
  EXPECT_EQ(Object(kFolder).GetAttribute(fresh, *JuxRef_objectviews()).GetValueCount(), 0u)
      << "the class's default, never the object's";
  ASSERT_EQ(save(3, CJuxValue()), S_OK);
  EXPECT_EQ(Object(kFolderClass).GetAttribute(fresh, *JuxRef_classviews()).GetValueCount(), 1u)
      << "the view for the list replaced";
  ASSERT_EQ(save(2, CJuxValue()), S_OK);
  EXPECT_EQ(Object(kFolder).GetAttribute(fresh, *JuxRef_objectviews()).GetValueCount(), 1u);
  ASSERT_EQ(save(4, Object(kTemplate)), S_OK);
  EXPECT_EQ(Object(kTemplate).GetAttribute(fresh, *JuxRef_templatecolumns()).GetValueCount(), 1u);
  // Target 4 needs an object to write to, so a text in its place is refused.
  EXPECT_EQ(save(4, Text("no object")), E_INVALIDARG);
  EXPECT_EQ(save(9, CJuxValue()), S_OK) << "no target: nothing written";

  ASSERT_NO_FATAL_FAILURE(MayNotChangeTheClass());
  EXPECT_EQ(save(3, CJuxValue()), E_ACCESSDENIED);
  // The count must still be 1, as it was before the refused save.
  const JuxLib::CJuxTransaction after(JuxLib::CJuxTransaction::kCreateNew);
  EXPECT_EQ(Object(kFolderClass).GetAttribute(after, *JuxRef_classviews()).GetValueCount(), 1u);
}

TEST_F(AppearanceTest, ResetClearsTheSourceOfTheListAndInClassScopeOfTheClassSourcedOnes) {
  // The key is left blank, so the choice is stored under the identification of the folder.
  const auto choose = [&](ObjectId folder, std::int64_t source) {
    std::vector<CJuxValue> arguments{CJuxValue(), Text(kList), CJuxValue(), Integer(source),
                                     Object(kTemplate)};
    ASSERT_EQ(Call("SaveAppearanceSource", folder, arguments), S_OK);
  };
  const auto identification = [](ObjectId folder) {
    return JuxLib::CJuxString::ConvertToString(Object(folder).GetIdentification());
  };
  // Scope 0 clears just the list of the folder called on. Scope 1 also clears the user's other
  // lists whose source is 1, the class. The caller's dictionary comes back in parameter 1 and is
  // returned for checking.
  const auto reset = [&](std::int64_t scope, const CJuxValue& copy) {
    std::vector<CJuxValue> arguments{copy, Text(kList), CJuxValue(), Integer(scope)};
    EXPECT_EQ(Call("ResetAppearanceSource", kFolder, arguments), S_OK);
    return CJuxDictionary::FromValue(First(arguments[0]));
  };
  choose(kFolder, 1);
  choose(kOtherFolder, 1);
  // The template stands in as a third folder here. Its source 2 is the control: a reset in class
  // scope must pass it by.
  choose(kTemplate, 2);
  EXPECT_EQ(Stored(identification(kFolder)).GetEntryValue("columnsource").ToInteger(), 1);
  EXPECT_EQ(Stored(identification(kFolder)).GetEntryValue("columntempl"), Object(kTemplate));

  reset(0, CJuxValue());
  EXPECT_FALSE(Stored(identification(kFolder)).HasEntry("columnsource"));
  EXPECT_FALSE(Stored(identification(kFolder)).HasEntry("columntempl"));
  // The other folder has the same source 1, so this shows that scope 0 does not spread.
  EXPECT_TRUE(Stored(identification(kOtherFolder)).HasEntry("columnsource")) << "scope 0";

  // The first reset cleared this choice, so it is made again to give the class scope two lists to
  // clear.
  choose(kFolder, 1);
  std::vector<CJuxValue> to_copy{CJuxValue(), Text(kList), CJuxValue(), Integer(1), CJuxValue()};
  CJuxDictionary copy = JuxLib::CJuxRuntime::CreateDictionary();
  // A dictionary in parameter 1 comes back as the caller's copy and is handed on to the reset, so
  // the last check covers that copy besides the stored settings.
  to_copy[0] = copy;
  ASSERT_EQ(Call("SaveAppearanceSource", kOtherFolder, to_copy), S_OK);
  const CJuxDictionary back = reset(1, First(to_copy[0]));
  EXPECT_FALSE(Stored(identification(kFolder)).HasEntry("columnsource"));
  EXPECT_FALSE(Stored(identification(kOtherFolder)).HasEntry("columnsource"));
  EXPECT_EQ(Stored(identification(kTemplate)).GetEntryValue("columnsource").ToInteger(), 2)
      << "a list not sourced from the class keeps its choice";
  const CJuxDictionary copied_list = LoadListSettingsDictionary(
      [&] {
        // The copy holds what lies below "ox", while LoadListSettingsDictionary looks the scope up
        // first, so the copy is wrapped in a root dictionary.
        CJuxDictionary root = JuxLib::CJuxRuntime::CreateDictionary();
        EXPECT_EQ(root.SetEntryValue("ox", back), S_OK);
        return root;
      }(),
      kList, identification(kOtherFolder), "ox");
  EXPECT_FALSE(copied_list.HasEntry("columnsource")) << "the caller's copy cleared too";
}

TEST_F(AppearanceTest, BadInputIsRefusedAndNothingIsStored) {
  // 64 * 1024 gives 65536 characters, a length refused for a list name and for a key alike.
  const std::string long_text(64 * 1024, 'n');
  // Each row spoils one parameter of a call that is otherwise accepted: the name, the key, the
  // source three times, and the template. A new row should do the same, or the refusal would not
  // show which parameter caused it.
  const std::vector<std::vector<CJuxValue>> cases = {
      {CJuxValue(), Text(long_text), CJuxValue(), Integer(0), CJuxValue()},
      {CJuxValue(), Text(kList), Text(long_text), Integer(0), CJuxValue()},
      {CJuxValue(), Text(kList), CJuxValue(), Integer(-1), CJuxValue()},
      {CJuxValue(), Text(kList), CJuxValue(), Integer(6), CJuxValue()},
      {CJuxValue(), Text(kList), CJuxValue(), Text("x"), CJuxValue()},
      {CJuxValue(), Text(kList), CJuxValue(), Integer(0), Text("no object")},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // The call writes its results into the arguments, so it works on a copy of the constant row.
    std::vector<CJuxValue> arguments = cases[i];
    EXPECT_EQ(Call("SaveAppearanceSource", kFolder, arguments), E_INVALIDARG) << i;
  }
  std::vector<CJuxValue> read(11);
  read[2] = Text(long_text);
  read[4] = Object(kRows);
  EXPECT_EQ(Call("ReadCurrentView", kFolder, read), E_INVALIDARG);
  std::vector<CJuxValue> prepare{View(0),     CJuxValue(),
                                 CJuxValue(), Text(long_text),
                                 Text("k"),   JuxLib::CJuxBoolean::FromBool(false)};
  EXPECT_EQ(Call("PrepareSaveAppearance", kFolder, prepare), E_INVALIDARG);
  const JuxLib::CJuxTransaction fresh(JuxLib::CJuxTransaction::kCreateNew);
  // The whole settings are looked at, not one list, so a trace under any name or key would fail
  // the test.
  EXPECT_FALSE(JuxLib::HasValue(ReadUserSettings(fresh))) << "nothing stored";
}

TEST_F(AppearanceTest, AFeededListsChoiceIsStoredOncePerPairAndNamesItsFifthSource) {
  const auto choose = [&](const CJuxValue& source, const CJuxValue& column_template,
                          bool clear_source) {
    // The list is given as the attribute object, not by name, and the entry is kept per pair of
    // object and list.
    std::vector<CJuxValue> arguments{Object(kRows), source, column_template,
                                     JuxLib::CJuxBoolean::FromBool(clear_source),
                                     JuxLib::CJuxBoolean::FromBool(false)};
    return Call("SaveFeededAppearanceSource", kFolder, arguments);
  };
  const auto entries = [&]() {
    CJuxValue read;
    EXPECT_EQ(ObjectCallAction_ReadColumnInfo(JuxLib::CJuxRuntime::GetCurrentUserEnvironment(),
                                              transaction_, *JuxRef_ListEntryType(), read),
              S_OK);
    return read;
  };
  ASSERT_EQ(choose(Integer(2), CJuxValue(), false), S_OK);
  // The second choice for the same pair must replace the first: one entry remains, with source 4
  // and the template.
  ASSERT_EQ(choose(Integer(4), Object(kTemplate), false), S_OK);
  ASSERT_EQ(entries().GetValueCount(), 1u) << "one entry for the object and the list";
  CJuxAggregate entry = CJuxAggregate::FromValue(First(entries()));
  EXPECT_EQ(AggregateGetInteger_entrycolumnsource(entry).ToInteger(), 4);
  EXPECT_EQ(AggregateGetObject_entrytemplate(entry), Object(kTemplate));
  EXPECT_EQ(choose(Integer(6), CJuxValue(), false), E_INVALIDARG);
  EXPECT_EQ(choose(CJuxValue(), Text("no object"), false), E_INVALIDARG);

  // The template gets its view only now; source 4 needs it to have something to load.
  JuxLib::ModelBuilder b;
  b.Set(kTemplate, JuxId_templatecolumns, CJuxValueArray::FromValue(View(0)));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  const auto states = [&](const CJuxValue& exclude) {
    // arguments[1] to arguments[5] are the states of sources 0 to 4, so the fifth answer belongs
    // to the template.
    std::vector<CJuxValue> arguments(7);
    arguments[0] = Object(kRows);
    arguments[6] = exclude;
    EXPECT_EQ(Call("GetFeededColumnLoadStates", kFolder, arguments), S_OK);
    std::vector<int> answer;
    for (std::size_t i = 1; i <= 5; ++i) answer.push_back(StateOf(arguments[i]));
    return answer;
  };
  EXPECT_EQ(states(CJuxValue()), (std::vector<int>{-1, -1, -1, -1, 1})) << "the template's";
  // False in the last parameter makes the source in use read false, here source 4; a blank value
  // leaves it true.
  EXPECT_EQ(states(JuxLib::CJuxBoolean::FromBool(false)), (std::vector<int>{-1, -1, -1, -1, 0}))
      << "the source in use";

  // Cleared without a source given: no source in use, so source 0 reads false.
  ASSERT_EQ(choose(CJuxValue(), CJuxValue(), true), S_OK);
  entry = CJuxAggregate::FromValue(First(entries()));
  EXPECT_FALSE(entry.HasAttributeValue(*JuxRef_entrycolumnsource()));
  EXPECT_EQ(states(Integer(0)), (std::vector<int>{0, -1, -1, -1, 1}));
}

TEST_F(AppearanceTest, LoadingTheColumnsAttributesSucceedsAndLeavesNoPathsBehind) {
  // Runs once with the columns given and once without them, for paths only. Both passes share
  // transaction_, so a load path left by either one would be found by the check after it.
  for (const bool paths_only : {false, true}) {
    std::vector<CJuxValue> arguments{
        CJuxValueArray::FromObject(Object(kFolder)),
        paths_only ? CJuxValue() : AggregateGetAggregateList_viewcolumns(View(1)),
        JuxLib::CJuxBoolean::FromBool(paths_only)};
    EXPECT_EQ(Call("LoadColumnSpecificAttributes", kFolder, arguments), S_OK) << paths_only;
    EXPECT_FALSE(transaction_.HasVariableValue(*JuxRef_TxVarKernel(), 995, *JuxRef_LoadPath()));
  }
}

// Two threads save the same user's settings, each its own lists: every save
// reported done is stored, and the dictionary is never a mix of two copies
// that would drop one thread's lists.
TEST_F(AppearanceTest, TwoWritersOfOneUsersSettingsAreOrdered) {
  constexpr int kSaves = 200;
  // Bounds the run. A writer that reaches the deadline stops early, and the missing saves then
  // fail the final count.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Both writers raise these counters, hence the atomics.
  std::atomic<int> lost{0};
  std::atomic<int> failed{0};
  const CJuxObject action =
      JuxLib::CJuxRuntime::GetObjectA("OVTMOSK@1.1001:SaveAppearanceSource", false);
  const auto writer = [&](int thread) {
    // SetUp logged in on the main thread, so each writer logs in on its own. Failures are counted,
    // since an ASSERT would only leave the lambda.
    if (FAILED(JuxLib::CJuxRuntime::Login(Object(kUser)))) {
      ++failed;
      return;
    }
    // Each writer has its own transaction; the fixture's is not shared between the threads.
    const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    for (int i = 0; i < kSaves && std::chrono::steady_clock::now() < deadline; ++i) {
      // Names such as t0_5 and t1_5 never collide, but all lists lie under the key "shared", so
      // both writers keep changing the same dictionary. The source, 1 or 2, tells which of them
      // wrote a list.
      const std::string name = "t" + std::to_string(thread) + "_" + std::to_string(i);
      std::vector<CJuxValue> arguments{CJuxValue(), Text(name), Text("shared"), Integer(thread + 1),
                                       CJuxValue()};
      if (FAILED(JuxLib::Testing::CallWithArguments(Object(kFolder), transaction, action,
                                                    arguments))) {
        ++failed;
        continue;
      }
      // A save that returned success must be readable at once, before the next one starts.
      if (!JuxLib::HasValue(Stored("shared", name))) ++lost;
    }
  };
  std::thread first(writer, 0);
  std::thread second(writer, 1);
  // Both threads must have ended before the counters and the stored lists are judged.
  first.join();
  second.join();
  EXPECT_EQ(failed.load(), 0);
  EXPECT_EQ(lost.load(), 0);
  // Counts again after the end, because a later save by the other thread could drop a list that
  // was there when its writer looked. Two writers with 200 saves each must leave 400 lists, each
  // with its writer's source.
  int kept = 0;
  for (int thread = 0; thread < 2; ++thread) {
    for (int i = 0; i < kSaves; ++i) {
      const CJuxDictionary list =
          Stored("shared", "t" + std::to_string(thread) + "_" + std::to_string(i));
      if (JuxLib::HasValue(list) && list.GetEntryValue("columnsource").ToInteger() == thread + 1) {
        ++kept;
      }
    }
  }
  EXPECT_EQ(kept, 2 * kSaves) << "every save the use case reported stored is kept";
}

}  // namespace appearance_test

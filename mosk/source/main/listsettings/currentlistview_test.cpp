// The display mode a list shows now, on a fixture model (an owner of a
// class with a list attribute and a user) with the owner's word on the
// view scripted, and on the demo's library folder.
#include "listsettings/currentlistview.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/listcolumnsettings.h"
#include "h/viewkind.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/modelfile.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::ObjectId;
namespace Meta = JuxLib::Meta;

// The fixture's own ids, all under 500 and all different; an id added here must not repeat one of
// them.
constexpr ObjectId kTitle = JuxLib::MakeId(500, 9301);
constexpr ObjectId kRowType = JuxLib::MakeId(500, 9302);
constexpr ObjectId kRows = JuxLib::MakeId(500, 9303);
constexpr ObjectId kOwnerClass = JuxLib::MakeId(500, 9310);
constexpr ObjectId kOwner = JuxLib::MakeId(500, 9311);
constexpr ObjectId kEnvironmentClass = JuxLib::MakeId(500, 9320);
constexpr ObjectId kEnvironment = JuxLib::MakeId(500, 9321);
constexpr ObjectId kUser = JuxLib::MakeId(500, 9322);

CJuxObject Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }

// A reference that does not resolve gives a blank object, so a test that depends on the object
// should assert that it has a value.
CJuxObject Find(const char* reference) {
  const auto key = JuxLib::Store::Get().Resolve(reference);
  return key ? JuxLib::Store::Get().MakeObject(*key) : CJuxObject();
}

// EXPECT is used in these helpers because the ASSERT macros need a function that returns void.
CJuxValue ListOf(std::initializer_list<CJuxValue> values) {
  CJuxValueArray list;
  for (const CJuxValue& value : values) EXPECT_EQ(list.Append(value), S_OK);
  return list;
}

// A display mode of `kind` (0: none named).
CJuxAggregate Mode(std::int64_t kind, bool selected) {
  CJuxAggregate mode = CJuxAggregate::Create(*JuxRef_displaymodes());
  // Kind 0 leaves the attribute unset instead of storing a 0, which is what the case of a mode
  // naming no kind needs. The selection is set either way, also when false.
  if (kind != 0) {
    EXPECT_EQ(mode.SetAttributeValue(*JuxRef_modekind(), JuxLib::CJuxEnum::FromInt64(kind)), S_OK);
  }
  EXPECT_EQ(mode.SetAttributeValue(*JuxRef_modeselected(), JuxLib::CJuxBoolean::FromBool(selected)),
            S_OK);
  return mode;
}

// A view of the list attribute `attribute` with one label column and
// `modes` as its display modes.
CJuxAggregate View(const CJuxValue& attribute,
                   std::initializer_list<std::pair<std::int64_t, bool>> modes) {
  CJuxAggregate view = CJuxAggregate::Create(*JuxRef_DisplayView());
  EXPECT_EQ(AggregateSet_viewattribute(view, attribute), S_OK);
  CJuxAggregate column = CreateColumnAggregate();
  EXPECT_EQ(AggregateSet_columnpath(column, CJuxValueArray::FromObject(*JuxRef_objlabel())), S_OK);
  EXPECT_EQ(AggregateSet_viewcolumns(view, CJuxValueArray::FromValues(&column, 1)), S_OK);
  CJuxValueArray entries;
  for (const auto& [kind, selected] : modes) EXPECT_EQ(entries.Append(Mode(kind, selected)), S_OK);
  // An empty `modes` leaves the attribute unset, so View(rows, {}) is a view without display
  // modes.
  if (entries.GetCount() > 0) EXPECT_EQ(view.SetAttribute(*JuxRef_displaymodes(), entries), S_OK);
  return view;
}

// The kind and selection of a mode; {-1, false} for none.
std::pair<std::int64_t, bool> KindOf(const CJuxAggregate& mode) {
  // No test builds a mode of kind -1, so a missing mode cannot be mistaken for a real one.
  if (!JuxLib::HasValue(mode)) return {-1, false};
  return {mode.GetAttributeValue(*JuxRef_modekind(), 0).ToInteger(),
          mode.GetAttributeValue(*JuxRef_modeselected(), 0).ToBoolean()};
}

// Gives each test a newly built model with a logged-in user and a transaction of its own. Tests
// vary the view through the owner's stored views, the passed dictionary or a scripted action.
class CurrentListViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without the wrapper a fatal failure inside the loader would end only the loader, and the
    // setup would go on without a model.
    ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::LoadEngineModel());
    JuxLib::ModelBuilder b;
    b.SetEntry("currentlistview");
    b.Attribute(kTitle, "title", Meta::kStringAttribute, Meta::Sys(11));
    b.AggregateType(kRowType, "Row", {kTitle});
    b.Attribute(kRows, "rows", Meta::kAggregateAttribute, kRowType, true);
    // The owner can hold both the list attribute and JuxId_objectviews, the attribute that
    // StoreOwnerViews fills.
    b.Class(kOwnerClass, "Lister", {Meta::kObject}, {JuxId_objectviews, kRows});
    b.Object(kOwner, kOwnerClass);
    // The user's environment can hold settings, but the fixture stores none, so no saved choice of
    // the user competes with the views a test sets up.
    b.Class(kEnvironmentClass, "ListerEnvironment", {Meta::kUserEnvironment}, {JuxId_envsettings});
    b.Object(kEnvironment, kEnvironmentClass);
    b.User(kUser, "lister", {}, kEnvironment);
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // Login has to follow the commit, which brings the user into the store.
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(kUser)), S_OK);
  }
  // The registry is shared by the whole process; a script left in it would answer the calls of
  // later tests too.
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  void StoreOwnerViews(const CJuxValue& views) {
    JuxLib::ModelBuilder b;
    b.Set(kOwner, JuxId_objectviews, views);
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
};

TEST_F(CurrentListViewTest, TheSelectedModeOfTheViewTheListShows) {
  const CJuxValue rows = Object(kRows);
  // Where both the owner and the dictionary supply a view, their kinds differ (2 and 7), so the
  // answer shows which source won.
  const struct {
    const char* what;
    CJuxValue owner_views;    // blank: none
    CJuxValue passed_column;  // the dictionary's "columns"; blank: no dictionary
    std::pair<std::int64_t, bool> mode;
  } cases[] = {
      {"no view anywhere", CJuxValue(), CJuxValue(), {-1, false}},
      {"a view without modes", ListOf({View(rows, {})}), CJuxValue(), {-1, false}},
      {"the selected mode of the owner's view",
       ListOf({View(rows, {{6, false}, {2, true}})}),
       CJuxValue(),
       {2, true}},
      {"none selected: the first, marked, a plain list when it names no kind",
       ListOf({View(rows, {{0, false}, {6, false}})}),
       CJuxValue(),
       {1, true}},
      {"none selected: the first keeps its kind",
       ListOf({View(rows, {{8, false}})}),
       CJuxValue(),
       {8, true}},
      {"the passed dictionary's view before the owner's",
       ListOf({View(rows, {{2, true}})}),
       ListOf({View(rows, {{7, true}})}),
       {7, true}},
      {"a stored columns entry that is no view: the next source",
       ListOf({View(rows, {{2, true}})}),
       JuxLib::CJuxString::FromCStr("not a view"),
       {2, true}},
  };
  for (const auto& c : cases) {
    // A case without views writes an empty array, so it does not see the views of an earlier case,
    // wherever it stands in the table.
    StoreOwnerViews(JuxLib::HasValue(c.owner_views) ? c.owner_views : CJuxValueArray());
    // Made anew for each case, because the call takes it by non-const reference and may fill it.
    CJuxDictionary list_settings;
    // Without a passed column the dictionary itself stays blank, which is different from a
    // dictionary that lacks "columns": blank stands for the user's stored settings.
    if (JuxLib::HasValue(c.passed_column)) {
      list_settings = JuxLib::CJuxRuntime::CreateDictionary();
      ASSERT_EQ(list_settings.SetEntry("columns", c.passed_column), S_OK) << c.what;
    }
    EXPECT_EQ(KindOf(GetCurrentListViewSetting(transaction_, Object(kOwner), rows, list_settings,
                                               CJuxValue())),
              c.mode)
        << c.what;
  }
}

TEST_F(CurrentListViewTest, TheOwnersWordOnTheViewDecides) {
  // The stored view selects kind 2 and the scripted one kind 6, so an answer of 6 can only come
  // from the action.
  StoreOwnerViews(ListOf({View(Object(kRows), {{2, true}})}));
  // The script answers by putting a view into parameter 1 of the action's method; the result of
  // SetParameter becomes the action's own.
  JuxLib::ActionRegistry::Get().Script(JuxId_ColumnSettingAction, [](JuxLib::ActionContext& call) {
    return JuxLib::SetParameter(call.method, 1, CJuxObject(), View(Object(kRows), {{6, true}}));
  });
  CJuxDictionary none;
  EXPECT_EQ(KindOf(GetCurrentListViewSetting(transaction_, Object(kOwner), Object(kRows), none,
                                             CJuxValue())),
            (std::pair<std::int64_t, bool>{6, true}));
  // The right mode alone would not show repeated calls; the count holds one lookup to one call of
  // the action.
  EXPECT_EQ(JuxLib::ActionRegistry::Get().GetCalls(JuxId_ColumnSettingAction).size(), 1u);
}

// Runs without the fixture, on the model files, and therefore does its own loading, login and
// transaction.
TEST(CurrentListViewDemoTest, TheLibraryFolderAnswersTheModeItsListShows) {
  ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::LoadMetaModel());
  std::string error;
  for (const char* file : {"/ovtzirk.json", "/demo.json"}) {
    ASSERT_EQ(JuxLib::LoadModelFile(std::string(OVT_MODEL_DIR) + file, error), S_OK) << error;
  }
  const CJuxObject anna = Find("OVTDEMO:anna");
  // Stops here when the demo model lacks the user, before a blank object reaches Login.
  ASSERT_TRUE(JuxLib::HasValue(anna));
  ASSERT_EQ(JuxLib::CJuxRuntime::Login(anna), S_OK);
  const CJuxObject reports = Find("OVTDEMO:reports");
  const CJuxValue items = Find("OVTDEMO:items");
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);

  // Kept apart from `list_settings` below, so that nothing the first lookup puts into it can
  // influence the second.
  CJuxDictionary untouched;
  EXPECT_FALSE(JuxLib::HasValue(
      GetCurrentListViewSetting(transaction, reports, items, untouched, CJuxValue())))
      << "nothing stored: the plain list the library shows";

  // The list's settings as the list controls keep them once thumbnails are
  // chosen; the engine reads its display kind from the same setting.
  CJuxDictionary list_settings = JuxLib::CJuxRuntime::CreateDictionary();
  // The selected mode stands second: taking merely the first would answer 1, so a 2 shows that the
  // selection was followed.
  ASSERT_EQ(list_settings.SetEntry("columns", ListOf({View(items, {{1, false}, {2, true}})})),
            S_OK);
  // The expected mode is worked out straight from the stored setting, without the cascade, to
  // compare the two ways.
  const CJuxAggregate shown =
      SelectDisplayMode(AggregateGetAggregateList_displaymodes(
                            SelectStoredColumnSetting(transaction, list_settings, {}, items)),
                        nullptr);
  const CJuxAggregate current =
      GetCurrentListViewSetting(transaction, reports, items, list_settings, CJuxValue());
  EXPECT_EQ(KindOf(current), KindOf(shown));
  // The comparison above would also hold if both modes were blank, each giving {-1, false}; this
  // one pins the actual kind.
  EXPECT_EQ(KindOf(current), (std::pair<std::int64_t, bool>{2, true}));
}

}  // namespace

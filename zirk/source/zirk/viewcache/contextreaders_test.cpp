// The view processing context's readers of the request, the user and the
// zoom state.
#include "appstate/testing/appstatetest.h"
#include "h/juxvaluearray.h"
#include "request/appcontrol.h"
#include "viewcache/viewprocesscontext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using AppstateTesting::AppStateTest;
using AppstateTesting::Object;
using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::ObjectId;

// A blank value becomes "(blank)", so the tables can list a missing value beside real texts.
std::string Text(const CJuxValue& value) {
  return JuxLib::HasValue(value) ? JuxLib::CJuxString::GetChars(value) : "(blank)";
}

CJuxValue List(const std::vector<CJuxValue>& values) {
  return JuxLib::CJuxValueArray::FromValues(values.data(),
                                            static_cast<std::uint32_t>(values.size()));
}

// Two themes, each the other's base: kTheme, shown by the request, and
// kBaseTheme; two application views; kViewer signed in, with an
// environment that keeps view settings.
class ContextReadersTest : public AppStateTest {
 protected:
  static constexpr ObjectId kTargetType = JuxLib::MakeId(500, 950);
  static constexpr ObjectId kSettingType = JuxLib::MakeId(500, 951);
  static constexpr ObjectId kTheme = JuxLib::MakeId(500, 952);
  static constexpr ObjectId kBaseTheme = JuxLib::MakeId(500, 953);
  static constexpr ObjectId kView = JuxLib::MakeId(500, 954);
  // Owns the one setting that the context, whose view is kView, must ignore.
  static constexpr ObjectId kOtherView = JuxLib::MakeId(500, 955);
  static constexpr ObjectId kEnvironmentClass = JuxLib::MakeId(500, 956);
  static constexpr ObjectId kEnvironment = JuxLib::MakeId(500, 957);
  static constexpr ObjectId kViewer = JuxLib::MakeId(500, 958);

  void SetUp() override {
    AppStateTest::SetUp();
    JuxLib::ModelBuilder b;
    b.Class(kEnvironmentClass, "ViewerEnvironment", {JuxLib::Meta::kObject},
            {JuxId_envviewsettings});
    b.Object(kEnvironment, kEnvironmentClass, "viewerenvironment");
    b.User(kViewer, "viewer", {JuxLib::Testing::Documents::kEditors}, kEnvironment);
    b.AggregateType(kTargetType, "ThemeTarget", {JuxId_targetkind, JuxId_targettext});
    b.AggregateType(kSettingType, "ViewSetting",
                    {JuxId_viewsettingview, JuxId_viewsettingobject, JuxId_viewsettingvalue});
    b.Object(kTheme, JuxId_Theme, "shown");
    b.Object(kBaseTheme, JuxId_Theme, "base");
    b.Object(kView, JuxId_ApplicationView, "view");
    b.Object(kOtherView, JuxId_ApplicationView, "otherview");
    // The two themes name each other as base, so the chain is a loop; a search for a kind that
    // neither has must stop when it is back at kTheme.
    b.Set(kTheme, JuxId_basetheme, Object(kBaseTheme));
    b.Set(kBaseTheme, JuxId_basetheme, Object(kTheme));
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // The targets' type is there now.
    JuxLib::ModelBuilder targets;
    targets.Set(kTheme, JuxId_themetargets, List({Target(1, "one of shown")}));
    targets.Set(kBaseTheme, JuxId_themetargets, List({Target(1, "one of base"), Target(2, "two")}));
    ASSERT_TRUE(targets.Commit()) << targets.GetError();
    // SetViewSettings writes to the current user's environment, so kViewer must be signed in
    // before a test calls it.
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(kViewer)), S_OK);
    control_->StoreTheme(Object(kTheme));
    // The context gets at the control, and so at the theme stored on it, through this adapter.
    ASSERT_EQ(adapter_.Attach(control_->AsUnknown()), S_OK);
    context_.adapter = &adapter_;
    context_.view = Object(kView);
  }

  // Needs kTargetType in the model, which is why SetUp sets the targets in a second commit.
  static CJuxAggregate Target(std::int64_t kind, const char* text) {
    CJuxAggregate target = CJuxAggregate::Create(Object(kTargetType));
    target.SetAttributeValue(Object(JuxId_targetkind), JuxLib::CJuxEnum::FromInt64(kind));
    target.SetAttributeValue(Object(JuxId_targettext), JuxLib::CJuxString::FromCStr(text));
    return target;
  }
  static CJuxAggregate Setting(ObjectId view, ObjectId object, const char* value) {
    CJuxAggregate setting = CJuxAggregate::Create(Object(kSettingType));
    setting.SetAttributeValue(Object(JuxId_viewsettingview), Object(view));
    setting.SetAttributeValue(Object(JuxId_viewsettingobject), Object(object));
    setting.SetAttributeValue(Object(JuxId_viewsettingvalue), JuxLib::CJuxString::FromCStr(value));
    return setting;
  }
  static void SetViewSettings(const std::vector<CJuxValue>& settings) {
    JuxLib::ModelBuilder b;
    b.Set(JuxLib::CJuxRuntime::GetCurrentUserEnvironment().GetID(), JuxId_envviewsettings,
          List(settings));
    // A failed commit ends this helper, but the calling test runs on, since ASSERT_TRUE returns
    // just from the function it stands in.
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  ComPtr<ComObject<CZIRKControl>> control_ = ComObject<CZIRKControl>::Create();
  // The context keeps this member's address; being declared before context_, it is destroyed after
  // it.
  APPControl adapter_;
  ViewProcessContext context_{JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew)};
};

TEST_F(ContextReadersTest, TheRequestsThemeIsItsSerialContextValue) {
  CJuxValue value;
  context_.FillSerialContextValue(value);
  EXPECT_TRUE(value == Object(kTheme));
  CJuxValue set = JuxLib::CJuxString::FromCStr("kept");
  context_.FillSerialContextValue(set);
  EXPECT_EQ(Text(set), "kept") << "a set value is not replaced";
  // This context is given no adapter, so there is no theme to read and the value must stay blank.
  ViewProcessContext without;
  CJuxValue none;
  without.FillSerialContextValue(none);
  EXPECT_FALSE(JuxLib::HasValue(none));
}

TEST_F(ContextReadersTest, ATargetTextComesFromTheFirstThemeOfTheChainThatHasOne) {
  // Kind 1 is in both themes and the shown theme wins; kind 2 is found one step on, in the base
  // theme.
  const std::pair<std::int64_t, const char*> cases[] = {
      {1, "one of shown"},
      {2, "two"},      // from the base theme
      {3, "(blank)"},  // none: the chain back to the shown theme ends
  };
  for (const auto& [kind, text] : cases) EXPECT_EQ(Text(context_.FindTargetText(kind)), text);
  // The themes are reached through the request's adapter, so even kind 1, which was found just
  // before, must come back blank.
  context_.adapter = nullptr;
  EXPECT_EQ(Text(context_.FindTargetText(1)), "(blank)") << "without a request";
}

TEST_F(ContextReadersTest, TheUsersViewSettingsAreThoseOfTheContextsViewReadOnce) {
  using Documents = JuxLib::Testing::Documents;
  // The other view's setting for the same letter object comes first, so a reader that matched the
  // object alone would answer "other view".
  SetViewSettings({Setting(kOtherView, Documents::kLetterObject, "other view"),
                   Setting(kView, Documents::kLetterObject, "letter"),
                   Setting(kView, Documents::kFolderObject, "folder")});
  const std::pair<ObjectId, const char*> cases[] = {
      {Documents::kLetterObject, "letter"},
      {Documents::kFolderObject, "folder"},
      {Documents::kAnna, "(blank)"},
  };
  for (const auto& [object, value] : cases) {
    EXPECT_EQ(Text(context_.FindUserViewSetting(Object(object))), value) << object;
  }
  // The store now has a setting for kAnna, yet this context must go on answering from the settings
  // it read in the loop above.
  SetViewSettings({Setting(kView, Documents::kAnna, "anna")});
  EXPECT_EQ(Text(context_.FindUserViewSetting(Object(Documents::kAnna))), "(blank)")
      << "kept from the first call";
}

TEST_F(ContextReadersTest, AConditionObjectIsDecidedByTheUsersSettingElseByTheFallback) {
  using Documents = JuxLib::Testing::Documents;
  SetViewSettings({Setting(kView, Documents::kLetterObject, "true"),
                   Setting(kView, Documents::kFolderObject, "false"),
                   Setting(kView, Documents::kAnna, "perhaps")});
  struct Case {
    ObjectId condition;
    bool fallback;
    bool expected;
    bool succeeds;
  };
  // kBob and kAnna appear with both fallbacks, so a fixed answer cannot pass for the fallback.
  const Case cases[] = {
      {Documents::kLetterObject, false, true, true},
      {Documents::kFolderObject, true, false, true},
      {Documents::kBob, true, true, true},  // no setting: the fallback
      {Documents::kBob, false, false, true},
      {Documents::kAnna, true, true, false},  // no boolean: the fallback, and the failure
      {Documents::kAnna, false, false, false},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected value, so a call that leaves it unwritten is caught
    // even when it reports failure.
    bool decided = !c.expected;
    const HRESULT hr = context_.EvaluateConditionObject(&decided, Object(c.condition), c.fallback);
    EXPECT_EQ(decided, c.expected) << c.condition << " fallback " << c.fallback;
    EXPECT_EQ(SUCCEEDED(hr), c.succeeds) << c.condition;
  }
}

TEST_F(ContextReadersTest, ZoomEntriesFollowTheRowsOfTheInnermostLevel) {
  // The context is given the dictionary before it has entries; those set below must still reach
  // it, as both refer to the same dictionary.
  JuxLib::CJuxDictionary variables = JuxLib::CJuxRuntime::CreateDictionary();
  context_.variables = variables;
  EXPECT_FALSE(context_.HasNextZoomEntry()) << "no zoom";
  EXPECT_FALSE(context_.HasPreviousZoomEntry());
  // The entry "z" names the zoom level, and the level's row count and row index are the variables
  // whose names end in _z.
  variables.SetEntry("sys_zoomstack", List({JuxLib::CJuxString::FromCStr("z")}));
  // Row indexes start at 0. With 3 rows, index 0 has just a next entry, index 1 has both, and
  // index 2 has just a previous one because 2 + 1 is not below 3. A level of 0 or 1 rows has
  // neither.
  const struct {
    std::int64_t count;
    std::int64_t index;
    bool next;
    bool previous;
  } cases[] = {{0, 0, false, false},
               {1, 0, false, false},
               {3, 0, true, false},
               {3, 1, true, true},
               {3, 2, false, true}};
  for (const auto& c : cases) {
    variables.SetEntryValue("sys_zoomrowcount_z", JuxLib::CJuxInteger::FromInt64(c.count));
    variables.SetEntryValue("sys_zoomrowindex_z", JuxLib::CJuxInteger::FromInt64(c.index));
    EXPECT_EQ(context_.HasNextZoomEntry(), c.next) << c.count << "/" << c.index;
    EXPECT_EQ(context_.HasPreviousZoomEntry(), c.previous) << c.count << "/" << c.index;
  }

  const CJuxValue entries = List({JuxLib::CJuxInteger::FromInt64(1)});
  // Targets need a path and a list that both hold something: the second row has a path but an
  // empty array, the third a list without a path.
  const struct {
    CJuxValue path;
    CJuxValue list;
    bool targets;
  } targets[] = {{CJuxValue(), CJuxValue(), false},
                 {entries, JuxLib::CJuxValueArray(), false},
                 {CJuxValue(), entries, false},
                 {entries, entries, true}};
  for (const auto& t : targets) {
    // Both fields are overwritten in each row, so no row depends on the one before.
    context_.zoom_path = t.path;
    context_.zoom_list = t.list;
    EXPECT_EQ(context_.HasZoomTargets(), t.targets);
  }
}

}  // namespace

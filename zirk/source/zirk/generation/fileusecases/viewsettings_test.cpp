// View entries, view forms and widget settings as the kernel asks for them
// (bound to libovtzirk.so).
#include "generation/fileusecases/viewsettings.h"

#include "generation/testing/cardmodel.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/method.h"
#include "juxlib/testing/callaction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace CardModel;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxValueArray;
using JuxLib::Testing::Documents;

constexpr ObjectId kViewChild = MakeId(1001, 900641);
constexpr ObjectId kViewForm = MakeId(1001, 900642);
constexpr ObjectId kWidgetSettings = MakeId(1001, 900643);
constexpr ObjectId kViewA = MakeId(500, 8401);
constexpr ObjectId kViewB = MakeId(500, 8402);
constexpr ObjectId kFormA = MakeId(500, 8403);
constexpr ObjectId kFormB = MakeId(500, 8404);
constexpr ObjectId kSettingsClass = MakeId(500, 8410);
constexpr ObjectId kSettings = MakeId(500, 8411);
constexpr ObjectId kEnvironment = MakeId(500, 8412);
constexpr ObjectId kDora = MakeId(500, 8413);
constexpr ObjectId kDoraGrant = MakeId(500, 8414);
constexpr ObjectId kDashboard = MakeId(500, 8415);
constexpr ObjectId kWidget = MakeId(500, 8416);

class ViewSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadCardModel());
    JuxLib::ModelBuilder b;
    b.SetEntry("views");
    for (const ObjectId id : {kViewA, kViewB, kFormA, kFormB, kDashboard, kWidget}) {
      b.Object(id, kCard, "view" + std::to_string(id & 0xffff));
    }
    b.Class(kSettingsClass, "Settings", {JuxLib::Meta::kComponentObject},
            {JuxId_dashboardsettings});
    b.Object(kSettings, kSettingsClass, "dorasettings");
    b.AddClassAttributes(JuxLib::Meta::kUser, {JuxId_usersettings});
    b.AddClassAttributes(JuxLib::Meta::kUserEnvironment, {JuxId_envsettings, JuxId_envstartobject});
    b.Object(kEnvironment, JuxLib::Meta::kUserEnvironment);
    b.User(kDora, "dora", {Documents::kEditors}, kEnvironment);
    b.Set(kDora, JuxId_usersettings, Object(kSettings));
    b.Grant(kDoraGrant, {Documents::kEditors},
            {kSettingsClass, JuxLib::Meta::kUserEnvironment, JuxLib::Meta::kUser},
            {JuxLib::Meta::kRightRead, JuxLib::Meta::kRightChange});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(kDora)), S_OK);
    transaction_ = JuxLib::CJuxRuntime::GetThreadTransaction();
    JuxLib::ActionRegistry& actions = JuxLib::ActionRegistry::Get();
    actions.BindUseCase(kViewChild, "ovtzirk", "OVTZIRKGetViewChild");
    actions.BindUseCase(kViewForm, "ovtzirk", "OVTZIRKGetViewForm");
    actions.BindUseCase(kWidgetSettings, "ovtzirk", "OVTZIRKGetWidgetSettings");
  }
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  HRESULT Call(ObjectId on, ObjectId use_case, std::vector<CJuxValue>& arguments) {
    return JuxLib::Testing::CallWithArguments(Object(on), transaction_, Object(use_case),
                                              arguments);
  }
  static CJuxValue Entry(ObjectId view, const char* tag) {
    CJuxDictionary entry = JuxLib::CJuxRuntime::CreateDictionary();
    entry.SetEntryValue("vx", Object(view));
    entry.SetEntryValue("tag", Text(tag));
    return entry;
  }

  JuxLib::CJuxTransaction transaction_;
};

TEST_F(ViewSettingsTest, ViewChildIsTheFirstEntryOfTheView) {
  CJuxValueArray entries;
  for (const CJuxValue& entry : {Entry(kViewA, "a"), Entry(kViewB, "b1"), Entry(kViewB, "b2")}) {
    entries.Append(entry);
  }
  std::vector<CJuxValue> arguments{Text("unwritten"), entries, Object(kViewB),
                                   JuxLib::CJuxInteger::FromInt64(7)};
  EXPECT_EQ(Call(kViewA, kViewChild, arguments), S_OK);
  EXPECT_EQ(TextOf(CJuxDictionary::FromValue(arguments[0].Scalar()).GetEntryValue("tag")), "b1");
  EXPECT_EQ(arguments[3].Scalar().ToInteger(), 1);

  std::vector<CJuxValue> none{Text("unwritten"), entries, Object(kFormA),
                              JuxLib::CJuxInteger::FromInt64(7)};
  EXPECT_EQ(Call(kViewA, kViewChild, none), S_OK);
  EXPECT_FALSE(JuxLib::HasValue(none[0]));
  EXPECT_EQ(none[3].Scalar().ToInteger(), 7);
}

TEST_F(ViewSettingsTest, ViewFormMatchesTheViewReference) {
  // The kernel tools' form lookup: the card class offers form A with view
  // A; its base offers form B with view B. The model's own answer is a decoy
  // that the lookup replaces.
  std::vector<ObjectId> classes;
  JuxLib::ActionRegistry::Get().Script(JuxId_DetermineViewForm, [](JuxLib::ActionContext& call) {
    JuxLib::SetParameter(call.method, 6, JuxLib::CJuxObject(), Object(kDashboard));
    return JuxLib::SetParameter(call.method, 8, JuxLib::CJuxObject(),
                                CJuxValueArray::FromObject(Object(kDashboard)));
  });
  JuxLib::ActionRegistry::Get().Script(
      JuxId_DetermineForm, [&classes](JuxLib::ActionContext& call) {
        const JuxLib::CJuxObject current =
            JuxLib::CJuxObject::FromValue(JuxLib::GetParameterValue(call.method, 4));
        const bool card = current == Object(kCard);
        classes.push_back(card ? kCard : MakeId(0, 0));
        JuxLib::SetParameter(call.method, 5, JuxLib::CJuxObject(), Object(card ? kFormA : kFormB));
        JuxLib::SetParameter(call.method, 6, JuxLib::CJuxObject(),
                             CJuxValueArray::FromObject(Object(kWidget)));
        return JuxLib::SetParameter(call.method, 8, JuxLib::CJuxObject(),
                                    CJuxValueArray::FromObject(Object(card ? kViewA : kViewB)));
      });
  const std::string view_b = TextOf(Object(kViewB).GetReference(false));
  const struct {
    const char* what;
    std::string pattern;
    bool climb;
    ObjectId view, form;
    std::size_t rounds;
  } cases[] = {
      {"one round: the first form is the fallback", view_b, false, kViewA, kFormA, 1},
      {"climbing finds the matching view", view_b, true, kViewB, kFormB, 2},
      {"\"%\" matches any view", "%", true, kViewA, kFormA, 1},
  };
  for (const auto& c : cases) {
    classes.clear();
    std::vector<CJuxValue> arguments{CJuxValue(),
                                     JuxLib::CJuxValueArray::FromString(Text(c.pattern)),
                                     CJuxValue(),
                                     CJuxValue(),
                                     Text("unwritten"),
                                     Text("unwritten"),
                                     JuxLib::CJuxBoolean::FromBool(c.climb),
                                     Text("unwritten")};
    EXPECT_EQ(Call(kViewA, kViewForm, arguments), S_OK) << c.what;
    EXPECT_TRUE(JuxLib::CJuxObject::FromValue(arguments[0].Scalar()) == Object(c.view)) << c.what;
    EXPECT_TRUE(JuxLib::CJuxObject::FromValue(arguments[4].Scalar()) == Object(c.form)) << c.what;
    EXPECT_TRUE(JuxLib::CJuxObject::FromValue(arguments[5].Scalar()) == Object(kWidget)) << c.what;
    EXPECT_TRUE(JuxLib::CJuxObject::FromValue(arguments[7].Scalar()) == Object(c.view)) << c.what;
    EXPECT_GE(classes.size(), c.rounds) << c.what;
    if (!c.climb) {
      EXPECT_EQ(classes.size(), 1u) << c.what;
    }
  }
}

class WidgetSettingsTest : public ViewSettingsTest {
 protected:
  void SetUp() override {
    ViewSettingsTest::SetUp();
    // The older place: the environment's "ox" scope, by dashboard address
    // and by the key "en" (the English language's code).
    CJuxDictionary widgets = JuxLib::CJuxRuntime::CreateDictionary();
    widgets.SetEntryValue("size", Text("large"));
    CJuxDictionary entry = JuxLib::CJuxRuntime::CreateDictionary();
    entry.SetEntry("widgetorder", CJuxValueArray::FromObject(Object(kWidget)));
    entry.SetEntryValue("widgets", widgets);
    CJuxDictionary by_key = JuxLib::CJuxRuntime::CreateDictionary();
    by_key.SetEntryValue("en", entry);
    CJuxDictionary scope = JuxLib::CJuxRuntime::CreateDictionary();
    scope.SetEntryValue(Object(kDashboard).GetAddress().GetChars(), by_key);
    CJuxDictionary settings = JuxLib::CJuxRuntime::CreateDictionary();
    settings.SetEntryValue("ox", scope);
    JuxLib::ModelBuilder b;
    b.Set(kEnvironment, JuxId_envsettings, settings);
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }
  // The widget order's length in the answer for the dashboard, and whether
  // the answer was written.
  std::uint32_t Ask(bool* written = nullptr) {
    std::vector<CJuxValue> arguments{Text("unwritten"), Object(kDashboard),
                                     Object(Documents::kEnglish)};
    EXPECT_EQ(Call(kDora, kWidgetSettings, arguments), S_OK);
    if (written != nullptr) *written = TextOf(arguments[0].Scalar()) != "unwritten";
    const CJuxDictionary answer = CJuxDictionary::FromValue(arguments[0].Scalar());
    return CJuxDictionary::FromValue(answer.GetEntryValue("en"))
        .GetEntry("widgetorder")
        .GetValueCount();
  }
  CJuxDictionary OlderEntry() {
    const CJuxDictionary settings = CJuxDictionary::FromValue(
        Object(kEnvironment).GetAttributeValue(transaction_, Object(JuxId_envsettings), 0));
    const CJuxDictionary scope = CJuxDictionary::FromValue(settings.GetEntryValue("ox"));
    const CJuxDictionary by_key =
        CJuxDictionary::FromValue(scope.GetEntryValue(Object(kDashboard).GetAddress().GetChars()));
    return CJuxDictionary::FromValue(by_key.GetEntryValue("en"));
  }
};

TEST_F(WidgetSettingsTest, SettingsMoveOnceToTheUsersSettings) {
  EXPECT_EQ(Ask(), 1u);
  // Moved: the older place keeps the key without order and widgets...
  ASSERT_TRUE(JuxLib::HasValue(OlderEntry()));
  EXPECT_FALSE(OlderEntry().HasEntry("widgetorder"));
  EXPECT_FALSE(OlderEntry().HasEntry("widgets"));
  // ...and the new place answers.
  EXPECT_EQ(Ask(), 1u);
  const CJuxDictionary moved =
      ObjectGetDictionary_dashboardsettings(Object(kSettings), transaction_);
  EXPECT_TRUE(JuxLib::HasValue(moved.GetEntryValue(Object(kDashboard).GetAddress().GetChars())));
}

TEST_F(WidgetSettingsTest, AFailedCopyKeepsTheOlderPlace) {
  JuxLib::ActionRegistry::Get().Script(
      JuxId_PrepareAttributeWrite, [](JuxLib::ActionContext& call) {
        const bool new_place = JuxLib::CJuxObject::FromValue(JuxLib::GetParameterValue(
                                   call.method, 1)) == Object(JuxId_dashboardsettings);
        return new_place ? E_ACCESSDENIED : S_OK;
      });
  bool written = false;
  EXPECT_EQ(Ask(&written), 1u);
  EXPECT_TRUE(written);
  EXPECT_EQ(OlderEntry().GetEntry("widgetorder").GetValueCount(), 1u);
  EXPECT_FALSE(
      JuxLib::HasValue(ObjectGetDictionary_dashboardsettings(Object(kSettings), transaction_)));
}

TEST_F(WidgetSettingsTest, AnUnknownDashboardAnswersUnset) {
  std::vector<CJuxValue> arguments{Text("unwritten"), Object(kViewA), Object(Documents::kEnglish)};
  EXPECT_EQ(Call(kDora, kWidgetSettings, arguments), S_OK);
  EXPECT_FALSE(JuxLib::HasValue(arguments[0]));
}

}  // namespace

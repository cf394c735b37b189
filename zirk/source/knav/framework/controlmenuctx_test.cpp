// The menu context on a control context: it writes into the control's
// output, with icons as the dispatcher or the caller asks.
#include "com/comobject.h"
#include "framework/testdata/recordingsite.h"
#include "framework/uixmlcontrolctx.h"
#include "h/menuctx.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using WytGuiBase::AnsiStr;

class MenuTestControl : public ComObjectRoot, public UIXmlControlCtx<CmGen::CommonSchema> {
 public:
  using Interfaces =
      ComInterfaces<IControl, IObjectWithSite, IPageElement, ILayout, ITemplateBranch>;
};

// A site whose dispatcher has option 3 or not.
class IconSite : public knav_testing::RecordingSite {
 public:
  bool icon_option = false;
  HRESULT HasDispatcherOption(std::int32_t number, JuxLib::CJuxValue* found) override {
    *found = JuxLib::CJuxBoolean::FromBool(icon_option && number == 3);
    return S_OK;
  }
};

TEST(ControlMenuCtxTest, IconsByDispatcherOptionOrForced) {
  JuxLib::Testing::LoadEngineModel();
  struct Case {
    bool option;
    bool forced;
    bool icon;
  };
  for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true},
                        Case{true, true, true}}) {
    auto site = ComObject<IconSite>::Create();
    site->icon_option = c.option;
    auto control = ComObject<MenuTestControl>::Create();
    ASSERT_EQ(control->SetSite(site->GetUnknown()), S_OK);
    {
      CMenuCtx menu(*control.Get(), c.forced);
      ASSERT_EQ(menu.BeginMenu(AnsiStr("M")), S_OK);
      ASSERT_EQ(menu.AddEntry(4, AnsiStr("A"), AnsiStr("a"), AnsiStr("a.png"), AnsiStr(), 0,
                              AnsiStr(), false),
                S_OK);
      ASSERT_EQ(menu.GetElementStack()->PopElement(nullptr, true), S_OK);
    }
    const std::string icon = c.icon ? R"("m$icon":"a.png",)" : "";
    EXPECT_EQ(site->Json(), R"({"m$text":"M","m$menuEntry":[{"m$type":4,"m$text":"A",)" + icon +
                                R"("m$callback":"a"}]})")
        << c.option << c.forced;
  }
}

TEST(ControlMenuCtxTest, ActivityListsGoIntoTheControlsOutput) {
  JuxLib::Testing::LoadEngineModel();
  constexpr JuxLib::ObjectId kActivityObject = JuxLib::MakeId(1001, 156292);
  constexpr JuxLib::ObjectId kActivityCount = JuxLib::MakeId(1001, 156293);
  constexpr JuxLib::ObjectId kActivityText = JuxLib::MakeId(1001, 156294);
  constexpr JuxLib::ObjectId kActivityType = JuxLib::MakeId(700, 900);
  // The engine model holds the activity fields.
  JuxLib::ModelBuilder b;
  b.AggregateType(kActivityType, "activity", {kActivityObject, kActivityCount, kActivityText});
  ASSERT_TRUE(b.Commit()) << b.GetError();
  const auto object = [](JuxLib::ObjectId id) { return JuxLib::Store::Get().MakeObject(id); };
  JuxLib::CJuxAggregate activity = JuxLib::CJuxRuntime::CreateAggregate(object(kActivityType));
  ASSERT_EQ(S_OK,
            activity.SetAttributeValue(object(kActivityCount), JuxLib::CJuxString::FromCStr("3")));
  ASSERT_EQ(S_OK,
            activity.SetAttributeValue(object(kActivityText), JuxLib::CJuxString::FromCStr("due")));

  auto site = ComObject<IconSite>::Create();
  auto control = ComObject<MenuTestControl>::Create();
  ASSERT_EQ(control->SetSite(site->GetUnknown()), S_OK);
  {
    CMenuCtx menu(*control.Get(), false);
    ASSERT_EQ(menu.BeginMenu(AnsiStr()), S_OK);
    ASSERT_EQ(
        menu.AddEntryFull(2, AnsiStr("Run"), AnsiStr(), AnsiStr(), AnsiStr(), AnsiStr(), AnsiStr(),
                          AnsiStr(), 0, false, false, AnsiStr(), AnsiStr(), AnsiStr(), AnsiStr(),
                          JuxLib::CJuxValueArray::FromAggregate(activity)),
        S_OK);
    ASSERT_EQ(menu.GetElementStack()->PopElement(nullptr, true), S_OK);
  }
  // The list is the entry's child, where the client looks for it.
  EXPECT_EQ(site->Json(),
            R"({"m$menuEntry":[{"m$type":2,"m$text":"Run","m$targetwindow":0,"m$displayeffect":0,)"
            R"("m$checkmark":0,"m$usenewtransaction":0,"m$sametransaction":0,)"
            R"("c$activityList":[{"c$activity":[{"c$count":"3","_":"due"}]}]}]})");
}

TEST(ControlMenuCtxTest, WithoutASiteEveryEntryFails) {
  auto control = ComObject<MenuTestControl>::Create();
  CMenuCtx menu(*control.Get(), true);
  EXPECT_EQ(menu.BeginMenu(AnsiStr("M")), E_UNEXPECTED);
  EXPECT_EQ(menu.AddEntry(4, AnsiStr("A"), AnsiStr("a"), AnsiStr(), AnsiStr(), 0, AnsiStr(), false),
            E_UNEXPECTED);
  EXPECT_EQ(menu.AddSeparator(), E_UNEXPECTED);
}

}  // namespace

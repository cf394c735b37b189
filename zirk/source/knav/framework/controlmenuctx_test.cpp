// The menu context on a control context: it writes into the control's
// output, with icons as the dispatcher or the caller asks.
#include "com/comobject.h"
#include "framework/testdata/recordingsite.h"
#include "framework/uixmlcontrolctx.h"
#include "h/menuctx.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using WytGuiBase::AnsiStr;

class TestControl : public ComObjectRoot, public UIXmlControlCtx<CmGen::CommonSchema> {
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
    auto control = ComObject<TestControl>::Create();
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

TEST(ControlMenuCtxTest, WithoutASiteEveryEntryFails) {
  auto control = ComObject<TestControl>::Create();
  CMenuCtx menu(*control.Get(), true);
  EXPECT_EQ(menu.BeginMenu(AnsiStr("M")), E_UNEXPECTED);
  EXPECT_EQ(menu.AddEntry(4, AnsiStr("A"), AnsiStr("a"), AnsiStr(), AnsiStr(), 0, AnsiStr(), false),
            E_UNEXPECTED);
  EXPECT_EQ(menu.AddSeparator(), E_UNEXPECTED);
}

}  // namespace

// A control of a library of its own, created by its ProgID through the COM
// runtime and sited on the thread's engine service object, reaches the
// request through the site's services alone.
#include "entry/testdata/servicecontrol.h"

#include "com/cocreate.h"
#include "com/module.h"
#include "com/objectwithsite.h"
#include "entry/engineviewservice.h"
#include "entry/testing/engineviewrequest.h"
#include "h/cmgenschemas.h"
#include "h/elementstack.h"
#include "h/rpcctx.h"
#include "h/testdata/testlibrary.h"
#include "resources/testing/themetest.h"
#include "resources/themescache.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

// A null text becomes "", because building a std::string from a null pointer is undefined; a
// missing value then shows as a failed comparison.
std::string Text(const CJuxValue& value) {
  const char* chars = JuxLib::CJuxString::GetChars(value);
  return chars != nullptr ? chars : "";
}

// Fixture with a registered control library, two themes, a logged-in user and a request whose
// control has its flags and argument text set.
class ServiceControlTest : public ThemeTest {
 protected:
  void SetUp() override {
    ThemeTest::SetUp();
    // The registry path must be set before the library registers its class, since the ProgID is
    // looked up later through that registration.
    SetSetting("OVT_REGISTRY", (Dir() / "registry.json").string());
    ASSERT_TRUE(library_.Loaded());
    ASSERT_EQ(library_.Entry<DllRegisterServerFunc>(kDllRegisterServer)(), S_OK);

    // Two themes are made so that ReadThemes can be checked for the number and for the order of
    // its answer.
    MakeThemes({{Theme(1), 1}, {Theme(2), 2}}, {Theme(1), Theme(2)});
    Grant(JuxLib::MakeId(2400, 90), kBert, {JuxId_BuiltInTheme}, {JuxLib::Meta::kRightRead});
    Login(kAnna);
    request_.context.transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    // This "sp=1" and the "ax" text set below come back joined in ReadArguments as
    // "ax=JUX.1.2.1.3&sp=1".
    request_.host->query = "sp=1";
    ASSERT_EQ(request_.control->ReadRequestFlags(nullptr), S_OK);
    ASSERT_EQ(request_.control->SetArgumentText(WytGuiBase::AnsiStr("ax=JUX.1.2.1.3")), S_OK);
    request_.control->SetProfileObject(*JuxRef_DefaultDispatcher());
  }

  // The control, by its ProgID, sited on the thread's service object.
  ComPtr<IServiceControlProbe> CreateSitedControl() {
    // The helper returns a value, so it uses EXPECT: the ASSERT macros return without one and fit
    // only void functions. After a failed creation the pointer is null, the site step is skipped,
    // and the caller's ASSERT_TRUE ends the test.
    CLSID clsid = GUID_NULL;
    EXPECT_EQ(CLSIDFromProgID(u"OvtTest.ServiceControl", &clsid), S_OK);
    ComPtr<IServiceControlProbe> control;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IServiceControlProbe::kIid,
                               control.PutVoid()),
              S_OK);
    ComPtr<IObjectWithSite> sited;
    if (control) control.As(&sited);
    if (sited) {
      EXPECT_EQ(sited->SetSite(static_cast<IServiceProvider*>(GetThreadEngineViewService())), S_OK);
    }
    return control;
  }

  // Declared first and therefore destroyed last, so the library outlives the request and the scope
  // below it.
  TestLibrary library_{TestLibrary::InBuild("libovtservicecontrol.so")};
  EngineViewRequest request_;
  RecordingScope scope_;
};

TEST_F(ServiceControlTest, ReachesEveryServiceByItsIdAndWritesIntoTheRequestsPage) {
  ComPtr<IServiceControlProbe> control = CreateSitedControl();
  ASSERT_TRUE(control);
  std::uint32_t answered = 0;
  std::uint32_t refused = 0;
  // Asked before any view call is bound: finding the services needs the site alone, while reading
  // the request's data further down needs the binding.
  ASSERT_EQ(control->QueryServices(&answered, &refused), S_OK);
  EXPECT_EQ(answered, 33u);
  EXPECT_EQ(refused, 33u);

  // The view use case has the page open while the control writes.
  const CmGen::OVTZIRK_1_1001_Page page;
  ElementStack& stack = *request_.control->GetElementStack();
  ASSERT_EQ(
      stack.Push(&page.GetSchema(), CmGen::OVTZIRK_1_1001_Page::Element::kButtons, nullptr, true),
      S_OK);
  CEngineViewService& service = *GetThreadEngineViewService();
  {
    // The binding lives for this block only and ties the thread's service to this request's
    // context. Its end is what the E_UNEXPECTED below relies on.
    EngineViewBinding binding(&service, &scope_, &request_.context);
    const char* const events[] = {"refresh", "focus"};
    ASSERT_EQ(control->WriteEvents(events, 2), S_OK);

    CJuxValue arguments;
    ASSERT_EQ(control->ReadArguments(&arguments), S_OK);
    EXPECT_EQ(Text(arguments), "ax=JUX.1.2.1.3&sp=1");
    CJuxValue url;
    ASSERT_EQ(control->ReadResourceURL(&url), S_OK);
    EXPECT_EQ(Text(url), "../tmp/y");
    CJuxValueArray names;
    CJuxValueArray themes;
    ASSERT_EQ(control->ReadThemes(&names, &themes), S_OK);
    ASSERT_EQ(themes.GetValueCount(), 2u);
    // Index 1 is compared in both arrays, which shows that the names and the themes run in the
    // same order.
    EXPECT_EQ(Address(CJuxValueArray::GetData(themes)[1]), Address(Object(Theme(2))));
    EXPECT_EQ(Text(CJuxValueArray::GetData(names)[1]), GetThemeIdent(Object(Theme(2))));
  }
  // Without a view call the control's site answers nothing of a request.
  CJuxValue none;
  EXPECT_EQ(control->ReadArguments(&none), E_UNEXPECTED);

  // The page is closed before its children are read and the output is generated.
  ASSERT_EQ(stack.Pop(nullptr, true), S_OK);
  const NodeList& written = stack.GetRoot()->GetChildren();
  ASSERT_EQ(written.GetCount(), 2u);
  constexpr std::uint8_t kEvent = CmGen::OVTZIRK_1_1001_Page::Attribute::kQueuedevent;
  // The events must stand in the order in which they were passed to WriteEvents.
  EXPECT_EQ(written.GetFirst()->GetAttribute(kEvent).View(), "refresh");
  EXPECT_EQ(written.GetFirst()->GetNext()->GetAttribute(kEvent).View(), "focus");
  ComPtr<CRpcCtx<CmGen::OVTZIRK_1_1001_Page>> target =
      CRpcCtx<CmGen::OVTZIRK_1_1001_Page>::Create();
  ASSERT_EQ(stack.GenerateOutput(ElementStack::kOutputJson, target.Get()), S_OK);
  StrBuffer* json = nullptr;
  target->GetBuffer(&json);
  // The search includes the quotes, so the event name must appear as a complete JSON string.
  EXPECT_NE(json->View().find("\"refresh\""), std::string_view::npos) << json->View();
}

}  // namespace

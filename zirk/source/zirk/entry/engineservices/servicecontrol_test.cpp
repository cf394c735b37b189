// A control of a library of its own, created by its ProgID through the COM
// runtime and sited on the thread's engine service object, reaches the
// request through the site's services alone.
#include "entry/testdata/servicecontrol.h"

#include "com/cocreate.h"
#include "com/module.h"
#include "com/objectwithsite.h"
#include "entry/engineservices/engineviewservice.h"
#include "entry/testing/engineviewrequest.h"
#include "h/cmgenschemas.h"
#include "h/elementstack.h"
#include "h/rpcctx.h"
#include "h/testdata/testlibrary.h"
#include "resources/testing/themetest.h"
#include "resources/themes/themescache.h"
#include "viewtree/item/item.h"
#include "viewtree/setup/itemproperty.h"
#include "viewtree/templatebranch.h"
#include "viewtree/testing/recordingbranchwriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

// A null character pointer becomes "", because building a std::string from null is undefined. A
// comparison through this function therefore cannot tell a null value from an empty text.
std::string ServiceText(const CJuxValue& value) {
  const char* chars = JuxLib::CJuxString::GetChars(value);
  return chars != nullptr ? chars : "";
}

class ServiceControlTest : public ThemeTest {
 protected:
  void SetUp() override {
    ThemeTest::SetUp();
    // The setting is in place before DllRegisterServer runs below, so the registration and the
    // later ProgID lookup in CreateSitedControl both work under this test's own directory.
    SetSetting("OVT_REGISTRY", (Dir() / "registry.json").string());
    ASSERT_TRUE(library_.Loaded());
    ASSERT_EQ(library_.Entry<DllRegisterServerFunc>(kDllRegisterServer)(), S_OK);

    MakeThemes({{Theme(1), 1}, {Theme(2), 2}}, {Theme(1), Theme(2)});
    Grant(JuxLib::MakeId(2400, 90), kBert, {JuxId_BuiltInTheme}, {JuxLib::Meta::kRightRead});
    Login(kAnna);
    request_.context.transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    // The host's query and the argument text set below are the two halves of what the control
    // later reads back: "ax=JUX.1.2.1.3" and "sp=1" come out joined by "&", with the argument text
    // first.
    request_.host->query = "sp=1";
    ASSERT_EQ(request_.control->ReadRequestFlags(nullptr), S_OK);
    ASSERT_EQ(request_.control->SetArgumentText(WytGuiBase::AnsiStr("ax=JUX.1.2.1.3")), S_OK);
    request_.control->SetProfileObject(*JuxRef_DefaultDispatcher());
  }

  // The control, by its ProgID, sited on the thread's service object.
  ComPtr<IServiceControlProbe> CreateSitedControl() {
    // This function returns a value, so it can use only the EXPECT macros. A failed step leaves
    // the pointer null, and the caller's ASSERT_TRUE ends the test.
    CLSID clsid = GUID_NULL;
    EXPECT_EQ(CLSIDFromProgID(u"OvtTest.ServiceControl", &clsid), S_OK);
    ComPtr<IServiceControlProbe> control;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IServiceControlProbe::kIid,
                               control.PutVoid()),
              S_OK);
    ComPtr<IObjectWithSite> sited;
    // Both guards keep a failed creation, or a control without IObjectWithSite, from being called
    // through a null pointer.
    if (control) control.As(&sited);
    if (sited) {
      // SetSite takes an IUnknown. The cast makes the conversion go through the object's
      // IServiceProvider base.
      EXPECT_EQ(sited->SetSite(static_cast<IServiceProvider*>(GetThreadEngineViewService())), S_OK);
    }
    return control;
  }

  // The controls are locals of the test bodies, so they are released while this member still holds
  // the library with their code.
  TestLibrary library_{TestLibrary::InBuild("libovtservicecontrol.so")};
  EngineViewRequest request_;
  RecordingScope scope_;
};

TEST_F(ServiceControlTest, ReachesEveryServiceByItsIdAndWritesIntoTheRequestsPage) {
  ComPtr<IServiceControlProbe> control = CreateSitedControl();
  ASSERT_TRUE(control);
  std::uint32_t answered = 0;
  std::uint32_t refused = 0;
  ASSERT_EQ(control->QueryServices(&answered, &refused), S_OK);
  EXPECT_EQ(answered, 33u);
  EXPECT_EQ(refused, 33u);

  // The view use case has the page open while the control writes.
  const CmGen::OVTZIRK_1_1001_Page page;
  ElementStack& stack = *request_.control->GetElementStack();
  // The element is opened on the request's own stack, the one the control's events must end up in.
  // The Pop after the binding's block closes it again.
  ASSERT_EQ(
      stack.Push(&page.GetSchema(), CmGen::OVTZIRK_1_1001_Page::Element::kButtons, nullptr, true),
      S_OK);
  CEngineViewService& service = *GetThreadEngineViewService();
  {
    // The binding joins the scope and the request's context to the thread's service object for
    // this block alone. The control was sited earlier and needs no new site to see them.
    EngineViewBinding binding(&service, &scope_, &request_.context);
    const char* const events[] = {"refresh", "focus"};
    ASSERT_EQ(control->WriteEvents(events, 2), S_OK);

    CJuxValue arguments;
    ASSERT_EQ(control->ReadArguments(&arguments), S_OK);
    EXPECT_EQ(ServiceText(arguments), "ax=JUX.1.2.1.3&sp=1");
    CJuxValue url;
    ASSERT_EQ(control->ReadResourceURL(&url), S_OK);
    EXPECT_EQ(ServiceText(url), "../tmp/y");
    CJuxValueArray names;
    CJuxValueArray themes;
    ASSERT_EQ(control->ReadThemes(&names, &themes), S_OK);
    // SetUp made Theme(1) and Theme(2) in this order. Names and themes run in parallel, so index 1
    // must be Theme(2) in both arrays.
    ASSERT_EQ(themes.GetValueCount(), 2u);
    EXPECT_EQ(Address(CJuxValueArray::GetData(themes)[1]), Address(Object(Theme(2))));
    EXPECT_EQ(ServiceText(CJuxValueArray::GetData(names)[1]), GetThemeIdent(Object(Theme(2))));
  }
  // Without a view call the control's site answers nothing of a request.
  CJuxValue none;
  // The control is still sited on the same object here. Only the binding has ended, which is
  // enough to turn the S_OK of the same call above into E_UNEXPECTED.
  EXPECT_EQ(control->ReadArguments(&none), E_UNEXPECTED);

  ASSERT_EQ(stack.Pop(nullptr, true), S_OK);
  // Two events were handed over, so two nodes are expected, in the order of the array.
  const NodeList& written = stack.GetRoot()->GetChildren();
  ASSERT_EQ(written.GetCount(), 2u);
  constexpr std::uint8_t kEvent = CmGen::OVTZIRK_1_1001_Page::Attribute::kQueuedevent;
  EXPECT_EQ(written.GetFirst()->GetAttribute(kEvent).View(), "refresh");
  EXPECT_EQ(written.GetFirst()->GetNext()->GetAttribute(kEvent).View(), "focus");
  ComPtr<CRpcCtx<CmGen::OVTZIRK_1_1001_Page>> target =
      CRpcCtx<CmGen::OVTZIRK_1_1001_Page>::Create();
  // The checks above look at the nodes in memory. This one shows that the event's name also
  // reaches the generated JSON, as a quoted string.
  ASSERT_EQ(stack.GenerateOutput(ElementStack::kOutputJson, target.Get()), S_OK);
  StrBuffer* json = nullptr;
  target->GetBuffer(&json);
  EXPECT_NE(json->View().find("\"refresh\""), std::string_view::npos) << json->View();
}

// An item of a view, bound as the scope of the control being written: the
// control reads it and writes its template branches through the services.
class ServiceControlItemTest : public ServiceControlTest {
 protected:
  void SetUp() override {
    ServiceControlTest::SetUp();
    item_.identifier_path = WytGuiBase::AnsiStr("page_item");
    // Bits 45 and 62 lie above the low 32 bits, so the flags come back whole only if they travel
    // as 64 bits all the way to the control.
    item_.stored_flags = 1 | kBit45 | kBit62;
    // ReadScope asks for the property by this number, 7, and must get the text "seven".
    property_.id = JuxLib::CJuxEnum::FromInt64(7);
    property_.text = WytGuiBase::AnsiStr("seven");
    item_.properties.Append(&property_);
    // The dictionary has to exist before SetVariable stores into it. The variable's name is the
    // item's identifier path "page_item" with "_hint" added.
    request_.context.variables = JuxLib::CJuxRuntime::CreateDictionary();
    ASSERT_EQ(request_.context.SetVariable("page_item_hint", Value("hinted")), S_OK);
    request_.context.current_template_branch = &writer_;
    // These calls give the item five name and entry pairs: save to Save, save to Open, then sale,
    // save and other to Both.
    Entry(save_, "Save", 0, {"save"});
    Entry(open_, "Open", TemplateBranchEntry::kDeferred, {"save"});
    Entry(both_, "Both", 0, {"sale", "save", "other"});
  }

  static CJuxValue Value(const char* text) { return JuxLib::CJuxString::FromCStr(text); }
  // `entry` writes a branch captioned `caption` under each of `names`.
  void Entry(TemplateBranchEntry& entry, const char* caption, std::uint32_t flags,
             std::initializer_list<const char*> names) {
    // The texts are held by pointer, so growth of the vector moves the pointers only and the
    // address stored in entry.branch stays valid.
    texts_.push_back(std::make_unique<TemplateText>());
    texts_.back()->caption = WytGuiBase::AnsiStr(caption);
    texts_.back()->flags = flags;
    entry.branch = texts_.back().get();
    entry.flags = flags;
    entry.is_template_branch = true;
    for (const char* name : names) {
      // The two arrays are parallel, with one pair for each name. An entry with several names is
      // appended several times, which is how one entry can match a pattern twice.
      item_.branch_names.Append(WytGuiBase::AnsiStr(name));
      item_.branch_entries.Append(&entry);
    }
  }
  // "write <id> <caption> <flags>" and "end" for each call of the writer.
  std::vector<std::string> Calls() const {
    // A description is not part of this text, nor are the flags of an "end" call. Tests that care
    // about these look at writer_.calls itself.
    std::vector<std::string> calls;
    for (const RecordingBranchWriter::Call& call : writer_.calls) {
      calls.push_back(call.op == "end" ? "end"
                                       : "write " + call.id + " " + call.caption + " " +
                                             std::to_string(call.flags));
    }
    return calls;
  }

  static constexpr std::uint64_t kBit45 = std::uint64_t{1} << 45;
  static constexpr std::uint64_t kBit62 = std::uint64_t{1} << 62;
  std::vector<std::unique_ptr<TemplateText>> texts_;
  TemplateBranchEntry save_;
  TemplateBranchEntry open_;
  TemplateBranchEntry both_;
  ItemProperty property_;
  RecordingBranchWriter writer_;
  // Being declared last, the item is destroyed first, while the property and the member entries
  // whose addresses it was given still exist.
  Item item_{0, 0};
};

TEST_F(ServiceControlItemTest, ReadsTheItemThroughTheServices) {
  ComPtr<IServiceControlProbe> control = CreateSitedControl();
  ASSERT_TRUE(control);
  EngineViewBinding binding(GetThreadEngineViewService(), &item_, &request_.context);
  std::uint64_t flags = 0;
  CJuxValue property;
  CJuxValue hint;
  ASSERT_EQ(control->ReadScope(&flags, 7, &property, &hint), S_OK);
  // The mask limits the comparison to the three bits stored in SetUp; further bits in the answer
  // do not fail the test.
  EXPECT_EQ(flags & (1 | kBit45 | kBit62), 1 | kBit45 | kBit62) << "the stored flags";
  EXPECT_EQ(ServiceText(property), "seven");
  EXPECT_EQ(ServiceText(hint), "hinted");
}

TEST_F(ServiceControlItemTest, WritesTheItemsTemplateBranchesThroughTheServices) {
  ComPtr<IServiceControlProbe> control = CreateSitedControl();
  ASSERT_TRUE(control);
  EngineViewBinding binding(GetThreadEngineViewService(), &item_, &request_.context);
  // Every entry whose name matches, an entry of two matching names twice,
  // the deferred entry last and open.
  ASSERT_EQ(control->WriteBranch(Value("sa%"), "c", 0), S_OK);
  // "sa%" matches save for Save and Open, and both sale and save for Both, but not other. Open is
  // deferred, so it moves behind the two writes of Both and has no "end" until CloseBranch.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"write 0 Save 0", "end", "write 0 Both 0", "end",
                                               "write 0 Both 0", "end", "write 0 Open 4"}));
  ASSERT_EQ(control->CloseBranch(), S_OK);
  EXPECT_EQ(Calls().back(), "end");
  // The "end" call carries the flags of the branch it closes, here those of the deferred Open.
  EXPECT_EQ(writer_.calls.back().flags, TemplateBranchEntry::kDeferred);

  // A pattern matching nothing: one default branch by the mode.
  struct Case {
    const char* mode;
    const char* written;
  };
  // The two blanks in "write 5001  0" enclose an empty caption. Mode "c" gives id 5001 and "!"
  // gives 5002, both with flags 0, while the empty mode gives id 0 with flags 4.
  for (const Case& c :
       {Case{"c", "write 5001  0"}, Case{"!", "write 5002  0"}, Case{"", "write 0  4"}}) {
    // Clearing the record leaves only this case's write and end to compare.
    writer_.calls.clear();
    ASSERT_EQ(control->WriteBranch(Value("nothing"), c.mode, 3), S_OK);
    ASSERT_EQ(control->CloseBranch(), S_OK);
    EXPECT_EQ(Calls(), (std::vector<std::string>{c.written, "end"})) << c.mode;
  }
}

// Branches without a caption or description of their own show what the
// control hands as pass-through arguments 4 and 5; the deferred entry,
// written last, is handed neither.
TEST_F(ServiceControlItemTest, TheDeferredEntryComesLastWithoutTheArgumentsFourAndFive) {
  TemplateBranchEntry plain;
  TemplateBranchEntry deferred;
  // The deferred entry is added before the plain one, so its last place in the calls can come only
  // from its flag and not from the order of the entries.
  Entry(deferred, "", TemplateBranchEntry::kDeferred, {"bare"});
  Entry(plain, "", 0, {"bare"});
  ComPtr<IServiceControlProbe> control = CreateSitedControl();
  ASSERT_TRUE(control);
  EngineViewBinding binding(GetThreadEngineViewService(), &item_, &request_.context);
  ASSERT_EQ(control->WriteBranchWithTexts(Value("bare"), Value("handed caption"),
                                          Value("handed description"), "c", 0),
            S_OK);
  ASSERT_EQ(control->CloseBranch(), S_OK);
  // The calls are write and end for the plain entry, then write and end for the deferred one, so
  // index 2 is the deferred write.
  ASSERT_EQ(writer_.calls.size(), 4u);
  const RecordingBranchWriter::Call& first = writer_.calls[0];
  const RecordingBranchWriter::Call& last = writer_.calls[2];
  EXPECT_EQ(first.flags, 0u);
  EXPECT_EQ(first.caption, "handed caption");
  EXPECT_EQ(first.description, "handed description");
  EXPECT_EQ(last.flags, TemplateBranchEntry::kDeferred) << "the deferred entry comes last";
  EXPECT_EQ(last.caption, "") << "argument 4 is null";
  EXPECT_EQ(last.description, "") << "argument 5 is null";
  EXPECT_EQ(writer_.calls[3].op, "end");
}

}  // namespace

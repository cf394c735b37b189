// The recording controls, created by ProgID through the registry as the
// engine creates controls: the record of their calls, the knobs that fail a
// call or refuse an interface, and the page that writing mode produces.
#include "generation/testdata/recordingcontrols.h"

#include "com/bstr.h"
#include "com/cocreate.h"
#include "com/comobject.h"
#include "com/comptr.h"
#include "com/serviceprovider.h"
#include "generation/testing/recordingregistry.h"
#include "h/contract/controlcontract.h"
#include "h/contract/engineservices.h"
#include "h/juxvaluearray.h"
#include "h/rpcctx.h"
#include "h/strbuffer.h"
#include "juxlib/testing/metamodel.h"
#include "juxlib/transaction.h"
#include "juxlib/valueconvert.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

constexpr HRESULT kCustomFailure = static_cast<HRESULT>(0x80041234);

// A site offering the element stack and buffer of its own RPC context and
// a customisation service with fixed state texts.
class TestSite : public RpcCtx, public IServiceProvider, public ICustomizeService {
 public:
  using Interfaces =
      ComInterfaces<IServiceProvider, IStrBufferService, IElementStackService, ICustomizeService>;

  HRESULT QueryService(REFGUID, REFIID riid, void** ppv) override {
    return static_cast<IServiceProvider*>(this)->QueryInterface(riid, ppv);
  }

  HRESULT GetState(CJuxValue*) override { return E_NOTIMPL; }
  HRESULT GetCustomDictionary(CJuxValue*) override { return E_NOTIMPL; }
  HRESULT FixState(WytGuiBase::AnsiStr* s1, WytGuiBase::AnsiStr* s2, WytGuiBase::AnsiStr* s3,
                   WytGuiBase::AnsiStr* s4, bool skip_transaction_parts) override {
    ++fix_count;
    last_skip = skip_transaction_parts;
    *s1 = WytGuiBase::AnsiStr("k1");
    *s2 = WytGuiBase::AnsiStr("k2");
    *s3 = WytGuiBase::AnsiStr("k3");
    *s4 = WytGuiBase::AnsiStr("k4");
    return S_OK;
  }

  std::string Output() {
    StrBuffer* buffer = nullptr;
    GetBuffer(&buffer);
    return std::string(buffer->View());
  }

  void ResetOutput() {
    StrBuffer* buffer = nullptr;
    GetBuffer(&buffer);
    buffer->Reset();
  }

  int fix_count = 0;
  bool last_skip = false;
};

class RecordingControlsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InstallRecordingRegistry(testing::TempDir()); }

  void SetUp() override {
    ASSERT_TRUE(controls_.Loaded());
    controls_.Clear();
    controls_.SetKnobs(nullptr);
  }
  void TearDown() override { controls_.SetKnobs(nullptr); }

  template <class I>
  static ComPtr<I> Create(const char* prog_id) {
    CLSID clsid = GUID_NULL;
    EXPECT_EQ(CLSIDFromProgID(Utf8ToUtf16(prog_id).c_str(), &clsid), S_OK) << prog_id;
    ComPtr<I> control;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, I::kIid, control.PutVoid()),
              S_OK)
        << prog_id;
    return control;
  }

  template <class I>
  static HRESULT Query(IUnknown* control) {
    ComPtr<I> answer;
    return control->QueryInterface(I::kIid, answer.PutVoid());
  }

  RecordingControls controls_;
};

TEST_F(RecordingControlsTest, EveryProgIdAndTheBaseClassIdServeTheWholeContract) {
  for (const RecordingClass& entry : kRecordingClasses) {
    SCOPED_TRACE(entry.prog_id);
    CLSID clsid = GUID_NULL;
    ASSERT_EQ(CLSIDFromProgID(Utf8ToUtf16(entry.versioned_prog_id).c_str(), &clsid), S_OK);
    EXPECT_EQ(clsid, entry.clsid);
    ComPtr<IControl> control = Create<IControl>(entry.prog_id);
    ASSERT_TRUE(control);
    IUnknown* unknown = control.Get();
    const HRESULT answers[] = {
        Query<IObjectWithSite>(unknown), Query<ILayout>(unknown),
        Query<IPageElement>(unknown),    Query<ITemplateBranch>(unknown),
        Query<ITemplate>(unknown),       Query<IViewValue>(unknown),
        Query<IEditValue>(unknown),      Query<IViewQuery>(unknown),
        Query<IEditQuery>(unknown),      Query<IViewGroup>(unknown),
        Query<IDataLayout>(unknown),     Query<ICompareValues>(unknown),
        Query<ICompareGroups>(unknown),  Query<IControlRequest>(unknown),
        Query<IDoDefault>(unknown),      Query<IViewValueReadOnly>(unknown),
        Query<IDocumentWriter>(unknown), Query<IListViewWriter>(unknown),
        Query<IFlatViewWriter>(unknown), Query<IListWriter>(unknown),
        Query<IInplaceWriter>(unknown),  Query<IPortalWriter>(unknown),
        Query<ITaskWriter>(unknown),     Query<IStackDashboardWriter>(unknown),
    };
    for (HRESULT answer : answers) EXPECT_EQ(answer, S_OK);
  }
  ComPtr<IControl> base;
  ASSERT_EQ(CoCreateInstance(MakeGuid("CEBDF668-3D2A-428B-89E3-93C7012E493F"), nullptr,
                             CLSCTX_INPROC_SERVER, IControl::kIid, base.PutVoid()),
            S_OK);
}

TEST_F(RecordingControlsTest, RecordsEachCallWithItsArgumentsInOrder) {
  ComPtr<IDocumentWriter> page = Create<IDocumentWriter>("RIDUZI.XMLPage");
  ComPtr<ITemplateBranch> base = Create<ITemplateBranch>("RIDUZI.XMLBase");
  ASSERT_TRUE(page && base);
  const CJuxValue names[] = {CJuxString::FromCStr("refresh"), CJuxString::FromCStr("focus")};
  const CJuxValueArray events = CJuxValueArray::FromStrings(names, 2);
  const CJuxValue header = CJuxString::FromCStr("Head");
  ASSERT_EQ(page->EnterDocument(1, 0, "s()", nullptr, 7, 0, -1, "Caption", "", "base/", "ok",
                                "cancel", 0, nullptr, &events, nullptr, nullptr, &header, nullptr,
                                "", 0, 2, 0, nullptr, 1, 0),
            S_OK);
  ASSERT_EQ(
      base->WriteBranch(3, "op", "a1", nullptr, "", "Save", "", "S", "", 4, nullptr, "", "opts"),
      S_OK);
  ASSERT_EQ(base->EndBranch(0, 0, 0), S_OK);

  const std::vector<RecordedCall> calls = controls_.Calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].control, "RIDUZI.XMLPage");
  EXPECT_EQ(calls[0].operation, "EnterDocument");
  EXPECT_EQ(calls[0].arguments,
            (std::vector<std::string>{"1",      "0",      "s()",     "",       "7",
                                      "0",      "-1",     "Caption", "",       "base/",
                                      "ok",     "cancel", "0",       "(null)", "[refresh,focus]",
                                      "(null)", "(null)", "Head",    "(null)", "",
                                      "0",      "2",      "0",       "(null)", "1",
                                      "0"}));
  EXPECT_EQ(calls[1].control, "RIDUZI.XMLBase");
  EXPECT_EQ(calls[1].operation, "WriteBranch");
  EXPECT_EQ(calls[1].arguments.size(), 13u);
  EXPECT_EQ(calls[1].arguments[3], "");
  EXPECT_EQ(calls[1].arguments[9], "4");
  EXPECT_EQ(calls[1].arguments[12], "opts");
  EXPECT_EQ(calls[2].operation, "EndBranch");
  EXPECT_TRUE(calls[2].arguments.empty());
  // Each object has its serial number; both calls of the base control share one.
  EXPECT_NE(calls[0].serial, calls[1].serial);
  EXPECT_EQ(calls[1].serial, calls[2].serial);

  // A cleared record starts afresh: nothing of the longer calls before shows.
  controls_.Clear();
  ASSERT_EQ(base->EndBranch(0, 0, 0), S_OK);
  const std::vector<RecordedCall> after = controls_.Calls();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].operation, "EndBranch");
  EXPECT_TRUE(after[0].arguments.empty());
}

TEST_F(RecordingControlsTest, ValuesReadAsTheirTexts) {
  ComPtr<IViewValue> control = Create<IViewValue>("RIDUZI.XMLBase");
  ASSERT_TRUE(control);
  JuxLib::CJuxDictionary dictionary = JuxLib::CJuxDictionary::Create();
  ASSERT_EQ(dictionary.SetEntryValue("k", CJuxString::FromCStr("v")), S_OK);
  const CJuxValue inner[] = {CJuxString::FromCStr("a"), CJuxString::FromCStr("b")};
  struct Case {
    const char* name;
    CJuxValue value;
    std::string text;
  };
  const Case cases[] = {
      {"text", CJuxString::FromCStr("x y"), "x y"},
      {"integer", JuxLib::CJuxInteger::FromInt64(-12), "-12"},
      {"unset", CJuxValue(), ""},
      {"list", CJuxValueArray::FromStrings(inner, 2), "[a,b]"},
      {"empty list", CJuxValueArray(), "[]"},
      {"dictionary", dictionary, "{k=[v]}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    controls_.Clear();
    ASSERT_EQ(control->ViewValue(&c.value), S_OK);
    ASSERT_EQ(controls_.Calls().size(), 1u);
    EXPECT_EQ(controls_.Calls()[0].arguments, std::vector<std::string>{c.text});
  }
}

TEST_F(RecordingControlsTest, ComparersOrderByTheTextsTheyRecord) {
  ComPtr<ICompareGroups> control = Create<ICompareGroups>("RIDUZI.XMLBase");
  ASSERT_TRUE(control);
  ComPtr<ICompareValues> values;
  ASSERT_EQ(control.As(&values), S_OK);
  const JuxLib::CJuxTransaction transaction;
  const CJuxValue a = CJuxString::FromCStr("a");
  const CJuxValue b = CJuxString::FromCStr("b");
  EXPECT_LT(values->CompareValues(transaction, a, b), 0);
  EXPECT_GT(values->CompareValues(transaction, b, a), 0);
  EXPECT_EQ(control->CompareGroups(transaction, a, a, 2), 0);
  const std::vector<RecordedCall> groups = controls_.Calls("CompareGroups");
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].arguments, (std::vector<std::string>{"a", "a", "2"}));
}

TEST_F(RecordingControlsTest, FailKnobAnswersItsResultForTheNamedControlAndOperation) {
  ComPtr<IFlatViewWriter> flat = Create<IFlatViewWriter>("RIDUZI.XMLFlatView");
  ComPtr<IFlatViewWriter> other = Create<IFlatViewWriter>("RIDUZI.XMLPage");
  ASSERT_TRUE(flat && other);
  struct Case {
    const char* knobs;
    HRESULT flat_view_enter;
    HRESULT flat_view_leave;
    HRESULT other_view_enter;
  };
  const Case cases[] = {
      {"fail RIDUZI.XMLFlatView ViewEnter 0x80041234", kCustomFailure, S_OK, S_OK},
      {"fail * ViewEnter -2147467259", E_FAIL, S_OK, E_FAIL},
      {"fail RIDUZI.XMLFlatView ViewEnter 0x80041234;fail * ViewLeave 0x80004005", kCustomFailure,
       E_FAIL, S_OK},
      // Rules that do not read leave the calls alone.
      {"fail RIDUZI.XMLFlatView ViewEnter oops;fail ViewEnter 1;flail * ViewEnter 1", S_OK, S_OK,
       S_OK},
      {"", S_OK, S_OK, S_OK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.knobs);
    controls_.SetKnobs(c.knobs);
    controls_.Clear();
    EXPECT_EQ(flat->ViewEnter(1, 2, 3, 4, nullptr), c.flat_view_enter);
    EXPECT_EQ(flat->ViewLeave(0), c.flat_view_leave);
    EXPECT_EQ(other->ViewEnter(1, 2, 3, 4, nullptr), c.other_view_enter);
    const std::vector<RecordedCall> calls = controls_.Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].result, c.flat_view_enter);
    EXPECT_EQ(calls[2].result, c.other_view_enter);
  }
}

TEST_F(RecordingControlsTest, RefuseKnobHidesTheInterfaceOfTheNamedControl) {
  ComPtr<IControl> inplace = Create<IControl>("RIDUZI.XMLInplace");
  ComPtr<IControl> task = Create<IControl>("RIDUZI.XMLTask");
  ASSERT_TRUE(inplace && task);
  controls_.SetKnobs("refuse RIDUZI.XMLInplace IInplaceWriter;refuse * ILayout;refuse * INone");
  EXPECT_EQ(Query<IInplaceWriter>(inplace.Get()), E_NOINTERFACE);
  EXPECT_EQ(Query<ILayout>(inplace.Get()), E_NOINTERFACE);
  EXPECT_EQ(Query<IInplaceWriter>(task.Get()), S_OK);
  EXPECT_EQ(Query<ILayout>(task.Get()), E_NOINTERFACE);
  EXPECT_EQ(Query<ITaskWriter>(inplace.Get()), S_OK);
  // Creation for a refused interface fails as the engine sees it.
  ComPtr<ILayout> layout;
  EXPECT_EQ(CoCreateInstance(kRecordingClasses[0].clsid, nullptr, CLSCTX_INPROC_SERVER,
                             ILayout::kIid, layout.PutVoid()),
            E_NOINTERFACE);
  controls_.SetKnobs(nullptr);
  EXPECT_EQ(Query<IInplaceWriter>(inplace.Get()), S_OK);
}

TEST_F(RecordingControlsTest, LookKnobGivesTheTemplateLookOfTheNamedControl) {
  ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::LoadMetaModel());
  ComPtr<ITemplate> control = Create<ITemplate>("RIDUZI.XMLBase");
  ASSERT_TRUE(control);
  struct Case {
    const char* knobs;
    HRESULT answer;
    std::string component;
    std::string base_name;
  };
  const Case cases[] = {
      {"look RIDUZI.XMLBase JUX.1.1.1.405 ../Form.Main", S_OK, "JUX.1.1.1.405", "../Form.Main"},
      {"look * JUX.1.1.1.405 x;look RIDUZI.XMLBase - Form", S_FALSE, "", "Form"},
      {"look RIDUZI.XMLBase JUX.1.1.1.405 -", S_FALSE, "JUX.1.1.1.405", ""},
      {"look RIDUZI.XMLPage JUX.1.1.1.405 Form", S_FALSE, "", ""},
      {"", S_FALSE, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.knobs);
    controls_.SetKnobs(c.knobs);
    CJuxValue component;
    CJuxValue base_name;
    EXPECT_EQ(control->GetTemplateLook(&component, &base_name), c.answer);
    EXPECT_EQ(JuxLib::KernelText(component), c.component);
    EXPECT_EQ(JuxLib::KernelText(base_name), c.base_name);
  }
}

TEST_F(RecordingControlsTest, DefaultKnobNamesTheApplicationOfTheNamedControl) {
  ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::LoadMetaModel());
  ComPtr<IDoDefault> control = Create<IDoDefault>("RIDUZI.XMLBase");
  ASSERT_TRUE(control);
  const struct {
    const char* knobs;
    HRESULT answer;
    std::string application;
  } cases[] = {
      {"default RIDUZI.XMLBase JUX.1.1.1.405", S_OK, "JUX.1.1.1.405"},
      {"default * JUX.1.1.1.405;default RIDUZI.XMLBase JUX.1.1.1.422", S_OK, "JUX.1.1.1.422"},
      {"default RIDUZI.XMLPage JUX.1.1.1.405", S_OK, ""},
      {"default RIDUZI.XMLBase JUX.1.1.1.405;fail * DoDefault 0x80004005", E_FAIL, ""},
      {"", S_OK, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.knobs);
    controls_.SetKnobs(c.knobs);
    CJuxValue command = CJuxString::FromCStr("ADD");
    CJuxValue application;
    EXPECT_EQ(control->DoDefault(nullptr, &command, &application), c.answer);
    EXPECT_EQ(JuxLib::KernelText(application), c.application);
    EXPECT_EQ(JuxLib::KernelText(command), "ADD") << "the command stays";
  }
}

TEST_F(RecordingControlsTest, SiteAnswersFollowTheContract) {
  ComPtr<IControl> control = Create<IControl>("RIDUZI.XMLBase");
  ASSERT_TRUE(control);
  ComPtr<IUnknown> site;
  EXPECT_EQ(control->GetSite(IID_IUnknown, nullptr), E_POINTER);
  EXPECT_EQ(control->GetSite(IID_IUnknown, site.PutVoid()), E_FAIL);
  ComPtr<ComObject<TestSite>> test_site = ComObject<TestSite>::Create();
  ASSERT_EQ(control->SetSite(test_site->GetUnknown()), S_OK);
  EXPECT_EQ(control->GetSite(IServiceProvider::kIid, site.PutVoid()), S_OK);
  ASSERT_EQ(control->SetSite(nullptr), S_OK);
  EXPECT_EQ(control->GetSite(IID_IUnknown, site.PutVoid()), E_FAIL);
  EXPECT_EQ(controls_.Calls("SetSite").back().arguments, std::vector<std::string>{"(null)"});

  ComPtr<ILayout> layout;
  ASSERT_EQ(control.As(&layout), S_OK);
  EXPECT_EQ(layout->GetLayout(nullptr), S_OK);
  ComPtr<IViewGroup> group;
  ASSERT_EQ(control.As(&group), S_OK);
  CJuxValue key;
  EXPECT_EQ(group->GetGroupKey(&key), S_FALSE);
}

class RecordingWritingTest : public RecordingControlsTest {
 protected:
  void SetUp() override {
    RecordingControlsTest::SetUp();
    controls_.SetKnobs("write");
    site_ = ComObject<TestSite>::Create();
    page_ = Sited<IDocumentWriter>("RIDUZI.XMLPage");
    flat_ = Sited<IFlatViewWriter>("RIDUZI.XMLFlatView");
    ASSERT_TRUE(page_ && flat_);
  }

  template <class I>
  ComPtr<I> Sited(const char* prog_id) {
    ComPtr<I> control = Create<I>(prog_id);
    ComPtr<IObjectWithSite> sited;
    if (control && SUCCEEDED(control.As(&sited))) sited->SetSite(site_->GetUnknown());
    return control;
  }

  HRESULT Enter() {
    return page_->EnterDocument(1, 0, "", "", 0, 0, 0, "Caption", "", "", "", "", 0, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, "", 0, 0, 0, nullptr,
                                0, 0);
  }

  static std::vector<std::string> Ops(const nlohmann::json& document) {
    std::vector<std::string> ops;
    for (const nlohmann::json& call : document.at("rec$call")) ops.push_back(call.at("rec$op"));
    return ops;
  }

  ComPtr<ComObject<TestSite>> site_;
  ComPtr<IDocumentWriter> page_;
  ComPtr<IFlatViewWriter> flat_;
};

TEST_F(RecordingWritingTest, PageHoldsEachCallBetweenEnterAndLeaveAsOneElement) {
  // Outside the document nothing is written.
  ASSERT_EQ(flat_->ListEnter(1, 2, 3), S_OK);
  ASSERT_EQ(Enter(), S_OK);
  ASSERT_EQ(flat_->BeginGridEntry("3_0", 1, 1, 2, 0, "a\"b", nullptr, "", ""), S_OK);
  ASSERT_EQ(flat_->EndGridEntry(0, 0, 0), S_OK);
  ASSERT_EQ(page_->LeaveDocument(1, "", nullptr, "s1", "s2", "s3", "s4", "", "", "", nullptr),
            S_OK);
  EXPECT_EQ(site_->fix_count, 0);

  const nlohmann::json document = nlohmann::json::parse(site_->Output());
  EXPECT_EQ(Ops(document), (std::vector<std::string>{"EnterDocument", "BeginGridEntry",
                                                     "EndGridEntry", "LeaveDocument"}));
  const nlohmann::json& entry = document["rec$call"][1];
  EXPECT_EQ(entry["rec$control"], "RIDUZI.XMLFlatView");
  EXPECT_EQ(entry["rec$arg"], nlohmann::json::parse(R"(["3_0","1","1","2","0","a\"b","","",""])"));
  EXPECT_EQ(document["rec$call"][0]["rec$arg"].size(), 26u);
  EXPECT_EQ(document["rec$call"][3]["rec$arg"].size(), 11u);
  EXPECT_EQ(document["p$state1"], "s1");
  EXPECT_EQ(document["p$state4"], "s4");
  EXPECT_FALSE(document.contains("p$state5"));
}

TEST_F(RecordingWritingTest, StateTextsFollowTheLeaveOperation) {
  struct Case {
    const char* name;
    std::function<HRESULT(IDocumentWriter&)> leave;
    nlohmann::json states;
    int fix_count;
  };
  const Case cases[] = {
      {"fifth state in place of third and fourth",
       [](IDocumentWriter& page) {
         return page.LeaveDocument(1, "", nullptr, "s1", "s2", "s3", "s4", "s5", "", "", nullptr);
       },
       {{"p$state1", "s1"}, {"p$state2", "s2"}, {"p$state5", "s5"}},
       0},
      {"container saved",
       [](IDocumentWriter& page) { return page.ControlContainerLeave(1, 0, -1, nullptr, 0); },
       {{"p$state1", "k1"}, {"p$state2", "k2"}, {"p$state3", "k3"}, {"p$state4", "k4"}},
       1},
      {"container aborted",
       [](IDocumentWriter& page) { return page.ControlContainerLeave(1, 1, -1, nullptr, 0); },
       {{"p$state1", "k1"}, {"p$state2", "k2"}},
       1},
      {"container not saved",
       [](IDocumentWriter& page) { return page.ControlContainerLeave(0, 0, -1, nullptr, 0); },
       nlohmann::json::object(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    site_->fix_count = 0;
    site_->ResetOutput();
    ASSERT_EQ(Enter(), S_OK);
    ASSERT_EQ(c.leave(*page_.Get()), S_OK);
    nlohmann::json document = nlohmann::json::parse(site_->Output());
    document.erase("rec$call");
    EXPECT_EQ(document, c.states);
    EXPECT_EQ(site_->fix_count, c.fix_count);
  }
  EXPECT_TRUE(site_->last_skip);
}

// Unrecorded calls write the page they would write recorded and answer as
// the knobs say, but leave the record as it was.
TEST_F(RecordingWritingTest, UnrecordedCallsWriteAndAnswerAsRecordedOnes) {
  auto write_page = [&] {
    site_->ResetOutput();
    EXPECT_EQ(Enter(), S_OK);
    EXPECT_EQ(flat_->BeginGridEntry("3_0", 1, 1, 2, 0, "a\"b", nullptr, "", ""), S_OK);
    EXPECT_EQ(flat_->BeginValue("a", "b"), kCustomFailure);
    EXPECT_EQ(page_->LeaveDocument(1, "", nullptr, "s1", "s2", "s3", "s4", "", "", "", nullptr),
              S_OK);
    return site_->Output();
  };
  controls_.SetKnobs("write;fail RIDUZI.XMLFlatView BeginValue 0x80041234");
  controls_.Clear();
  const std::string recorded = write_page();
  EXPECT_EQ(controls_.Calls().size(), 4u);
  controls_.Clear();
  controls_.SetKnobs("write;unrecorded;fail RIDUZI.XMLFlatView BeginValue 0x80041234");
  EXPECT_EQ(write_page(), recorded);
  EXPECT_TRUE(controls_.Calls().empty());
}

TEST_F(RecordingWritingTest, FailedLeaveWritesNothing) {
  controls_.SetKnobs("write;fail RIDUZI.XMLPage LeaveDocument 0x80041234");
  ASSERT_EQ(Enter(), S_OK);
  ASSERT_EQ(flat_->BeginValue("a", "b"), S_OK);
  EXPECT_EQ(page_->LeaveDocument(1, "", nullptr, "", "", "", "", "", "", "", nullptr),
            kCustomFailure);
  EXPECT_EQ(site_->Output(), "");
}

}  // namespace

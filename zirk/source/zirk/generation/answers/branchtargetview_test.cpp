/*
 * Runs WriteBranchTargetView against a view whose page, portal and task controls are recorders
 * sharing one log. A test puts its input into the result, the context or a control's write mode,
 * calls Write() and compares three traces: the routing log, the ordered calls of the page control
 * and the applications started through the action registry. These traces and the context live as
 * long as the fixture, so a test that loops over cases has to clear or subtract what the previous
 * case left.
 */
#include "generation/answers/branchtargetview.h"

#include "generation/answers/nthpage.h"
#include "generation/testing/pagetest.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "viewtree/guards/namedcontrol.h"
#include "viewtree/history/breadcrumbentry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;
using Names = std::vector<std::string>;

// A control that answers client requests and records which one reached it;
// a request may set the write mode as a control does.
class RequestControl : public IControl, public IControlRequest {
 public:
  explicit RequestControl(std::vector<std::string>& log, std::string name)
      : log_(log), name_(std::move(name)) {}
  // The class has two interface bases, so each id is answered through its own cast; IUnknown and
  // IObjectWithSite go through the IControl base, which keeps the identity pointer the same. An
  // unknown id nulls the output.
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (riid == IUnknown::kIid || riid == IObjectWithSite::kIid || riid == IControl::kIid) {
      *ppv = static_cast<IControl*>(this);
    } else if (riid == IControlRequest::kIid) {
      *ppv = static_cast<IControlRequest*>(this);
    } else {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    return S_OK;
  }
  // The controls are members of the fixture, so the count is constant and a ComPtr letting go
  // never deletes them.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT SetSite(IUnknown*) override { return S_OK; }
  HRESULT GetSite(REFIID, void** site) override {
    *site = nullptr;
    return E_FAIL;
  }
  HRESULT BindAttribute(const CJuxValue*, const char*, std::uint64_t) override { return S_OK; }
  HRESULT InitializeEx(const CJuxValue*, const CJuxValue*, const char*, const char*,
                       const JuxLib::CJuxDictionary*, std::uint64_t) override {
    return S_OK;
  }
  HRESULT ShortenSchemaNames(WytGuiBase::AnsiStr*) override { return S_OK; }
  HRESULT GetDisplayValue(const CJuxValue*, CJuxValue*) override { return S_OK; }
  HRESULT HandleRequest(const JuxLib::CJuxDictionary* request, const CJuxValue*,
                        std::uint8_t*) override {
    log_.push_back(name_);
    if (JuxLib::HasValue(write_mode)) {
      // The request is const, so the entry is set through a copied handle. The copy shares its
      // entries with the request; otherwise the answer could not see the mode.
      JuxLib::CJuxDictionary(*request).SetEntryValue("sys_writemode", write_mode);
    }
    return S_OK;
  }

  // Blank sets no entry, the case of a control that answered by itself. The value stays until a
  // test changes it.
  CJuxValue write_mode;

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

class BranchTargetViewTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    JuxLib::ActionRegistry::Get().Reset();
    view_.document.control = ComPtr<IControl>(&page_);
    view_.portal_writer.control = ComPtr<IControl>(&portal_);
    view_.task.state = 0;
    view_.task.control = ComPtr<IControl>(&task_);
    InitViewResult(result_);
    // The script reads start_result_ when it is called, so a test can choose the outcome after
    // SetUp.
    JuxLib::ActionRegistry::Get().Script(JuxId_StartResultApplication,
                                         [this](JuxLib::ActionContext&) { return start_result_; });
  }
  void TearDown() override {
    // The controls die before the view that holds them.
    view_.document.control = nullptr;
    view_.portal_writer.control = nullptr;
    view_.task.control = nullptr;
    // The script captured this fixture and must be gone before the fixture is.
    JuxLib::ActionRegistry::Get().Reset();
    PageTest::TearDown();
  }

  HRESULT Write(const BranchTargetRequest& request = {}) {
    return WriteBranchTargetView(view_, context_, result_, request);
  }

  // The applications started, by their object ids.
  static std::vector<std::int64_t> StartedApplications() {
    // Argument 1 of a start call is the application object, argument 2 its parameters. Calls add
    // up over the whole test.
    std::vector<std::int64_t> started;
    for (const auto& call : JuxLib::ActionRegistry::Get().GetCalls(JuxId_StartResultApplication)) {
      started.push_back(JuxLib::CJuxObject::FromValue(call.arguments.at(1)).GetID());
    }
    return started;
  }
  static JuxLib::CJuxDictionary LastParameters() {
    const auto calls = JuxLib::ActionRegistry::Get().GetCalls(JuxId_StartResultApplication);
    return calls.empty() ? JuxLib::CJuxDictionary()
                         : JuxLib::CJuxDictionary::FromValue(calls.back().arguments.at(2));
  }

  std::vector<std::string> routed_;
  RequestControl page_{routed_, "page"};
  RequestControl portal_{routed_, "portal"};
  RequestControl task_{routed_, "task"};
  ViewResult result_;
  HRESULT start_result_ = S_OK;
};

// The prefix is compared with its case and its colon: "portal:" alone reaches the portal, while
// "Portal:open" and "TASK:add" fall through to the page control, as does an empty command.
TEST_F(BranchTargetViewTest, AClientCommandReachesTheControlItsPrefixNames) {
  struct Case {
    const char* command;
    const char* control;
  };
  const Case cases[] = {{"portal:open", "portal"},
                        {"portal:", "portal"},
                        {"task:add", "task"},
                        {"Portal:open", "page"},
                        {"TASK:add", "page"},
                        {"select", "page"},
                        {"", "page"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    routed_.clear();
    control_.calls.clear();
    result_.command = JuxLib::CJuxString::FromCStr(c.command);
    ASSERT_EQ(Write(), S_OK);
    EXPECT_EQ(routed_, std::vector<std::string>{c.control});
    EXPECT_EQ(control_.Names(), (Names{"ControlContainerEnter", "ControlContainerLeave"}))
        << "a control that answered by itself: only the frame";
  }
}

TEST_F(BranchTargetViewTest, WriteModeZeroRewritesTheOpenPageInTheSameAnswer) {
  AddPage();
  context_.breadcrumb.Append(JuxLib::CJuxString::FromCStr("trail"));
  page_.write_mode = JuxLib::CJuxInteger::FromInt64(0);
  auto* branch = new TemplateBranch;
  branch->text.caption = WytGuiBase::AnsiStr("Save");
  branch->name = WytGuiBase::AnsiStr("save");
  view_.template_branches.Append(branch);
  // Stands in for the kernel action by filling its output parameter 3, the text that
  // WriteObjectInfo must then receive.
  JuxLib::ActionRegistry::Get().Script(JuxId_GetObjectInformation, [](JuxLib::ActionContext& call) {
    return JuxLib::SetParameter(call.method, 3, JuxLib::CJuxObject(),
                                JuxLib::CJuxString::FromCStr("about the letter"));
  });
  // The lists run in parallel, one index per message. Entry 0 of each gives the text "too long"
  // for field "name" with code 4, and WriteDocError receives them in the order text, field, code.
  ReadErrorLists& errors = context_.read_errors;
  errors.field_names.Append(JuxLib::CJuxString::FromCStr("name"));
  errors.error_texts.Append(JuxLib::CJuxString::FromCStr("too long"));
  errors.error_references.Append(JuxLib::CJuxString::FromCStr(""));
  errors.codes.Append(JuxLib::CJuxInteger::FromInt64(4));

  ASSERT_EQ(Write(), S_OK);

  EXPECT_EQ(control_.Names(),
            (Names{"ControlContainerEnter", "WritePageHeader", "SetAltText", "WriteBreadCrumb",
                   "WriteObjectInfo", "EndElement", "WriteBranch", "EndBranch", "WriteDocError",
                   "ControlContainerLeave"}))
      << "the open page's tab, the trail, the object's information, the view's branch and the "
         "messages";
  EXPECT_EQ(Arguments("WriteObjectInfo").at(3), "about the letter");
  EXPECT_EQ(Arguments("WriteBranch").at(5), "Save");
  EXPECT_EQ(Arguments("WriteBranch").at(12), "save") << "its name as the link text";
  EXPECT_EQ(Arguments("WriteDocError"), (std::vector<std::string>{"too long", "name", "4"}));
  EXPECT_FALSE(JuxLib::CJuxDictionary::FromValue(context_.variables).HasEntry("sys_writemode"))
      << "consumed";
}

// Value 7 needs both conditions at once. With option 15 and the mark, no first page is taken and
// two pages stay visible, giving 7; without the mark the first page is taken and the value is 8;
// without option 15 it is 8 despite the mark.
TEST_F(BranchTargetViewTest, TheRewrittenPageHidesViewsByTheTrailWhenNoFirstPageWasTaken) {
  struct Case {
    const char* what;
    bool option15;
    // The second page holds a field whose posted value failed: it opens
    // without the first-page rule.
    bool marked;
    std::int64_t value;
  } const cases[] = {
      {"option 15 and a page opened for its field", true, true, 7},
      {"the first page taken", true, false, 8},
      {"without option 15", false, true, 8},
  };
  AddPage();
  AddPage();
  // Set for all three cases, so that only option 15 and the mark vary.
  view_.settings.base4 = true;
  NamedControls marked;
  marked.names = {"1"};
  marked.numbers = {0};
  marked.texts = {WytGuiBase::AnsiStr("failed")};
  context_.breadcrumb.Append(NewBreadcrumbEntry(Object(Documents::kLetterObject)));
  // The trail reads as a success; the posted view's first read-error list,
  // which the ordinary page asks instead, is not there.
  context_.read_errors_a = CJuxValue();
  for (const Case& c : cases) {
    context_.dispatcher_options.Clear();
    if (c.option15) context_.dispatcher_options.Append(JuxLib::CJuxEnum::FromInt64(15));
    context_.named_controls = c.marked ? &marked : nullptr;
    // Blanked so that the value compared below comes from this case and not from the one before.
    context_.current_value = CJuxValue();
    // Each case from a view without state: a page once opened is asked for.
    context_.view_states = CJuxValue();
    JuxLib::CJuxDictionary::FromValue(context_.variables).ClearEntry("sys_states");
    page_.write_mode = JuxLib::CJuxInteger::FromInt64(0);
    ASSERT_EQ(Write(), S_OK) << c.what;
    EXPECT_EQ(context_.current_value.ToInteger(), c.value) << c.what;
  }
  // The context outlives the local list it points to.
  context_.named_controls = nullptr;
}

// The scripted decoder returns the same dictionary for any text, so the expression only has to be
// non-empty. Its keys reappear under the widget's parameter names, for example "widgetsize" 3 as
// "mosk_ctrlwidgetsize" 3. An empty expression starts nothing, yet the write mode is still taken
// out of the variables.
TEST_F(BranchTargetViewTest, WriteModeSixStartsTheWidgetApplicationWithItsParameters) {
  JuxLib::ActionRegistry::Get().Script(JuxId_DecodeClientText, [](JuxLib::ActionContext& call) {
    JuxLib::CJuxDictionary decoded = JuxLib::CJuxRuntime::CreateDictionary();
    decoded.SetEntryValue("obj", *JuxRef_WebApplication());
    decoded.SetEntryValue("page", *JuxRef_WebApplication());
    decoded.SetEntryValue("ctrlidpfx", JuxLib::CJuxString::FromCStr("w1_"));
    decoded.SetEntryValue("widgetsize", JuxLib::CJuxInteger::FromInt64(3));
    return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(), decoded);
  });
  struct Case {
    const char* expression;
    std::size_t started;
  };
  const Case cases[] = {{"widget", 1}, {"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    // The registry is not reset between cases, so the difference counts: 1 - 0 for "widget", then
    // 1 - 1 for the empty expression.
    const std::size_t before = StartedApplications().size();
    page_.write_mode = JuxLib::CJuxInteger::FromInt64(6);
    SetVariable("sys_branchexpr", JuxLib::CJuxString::FromCStr(c.expression));
    control_.calls.clear();
    ASSERT_EQ(Write(), S_OK);
    EXPECT_EQ(StartedApplications().size() - before, c.started);
    EXPECT_EQ(control_.Names(), (Names{"ControlContainerEnter", "ControlContainerLeave"}));
    EXPECT_FALSE(JuxLib::CJuxDictionary::FromValue(context_.variables).HasEntry("sys_writemode"));
  }
  ASSERT_EQ(StartedApplications(), std::vector<std::int64_t>{JuxRef_WidgetApplication()->GetID()});
  const JuxLib::CJuxDictionary parameters = LastParameters();
  EXPECT_TRUE(parameters.HasEntry("mosk_object"));
  EXPECT_TRUE(parameters.HasEntry("mosk_page"));
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(parameters.GetEntryValue("mosk_ctrlidpfx")), "w1_");
  EXPECT_EQ(parameters.GetEntryValue("mosk_ctrlwidgetsize").ToInteger(), 3);
  EXPECT_FALSE(parameters.HasEntry("mosk_ctrlwidgetformaction")) << "only when present";
  // The decoded dictionary has no such key; the answer adds this parameter itself.
  EXPECT_EQ(parameters.GetEntryValue("cm").ToInteger(), 2);
}

// Argument 0 of the leave call tells whether the state is written, argument 2 is the count that
// goes with it: "0" with state, "-1" without. An "INPLACEEDIT:" command suppresses the state even
// when the caller asks for it.
TEST_F(BranchTargetViewTest, TheDocumentClosesWithTheStateOnlyWhenAskedAndNotForInplaceEdits) {
  struct Case {
    const char* command;
    bool with_state;
    const char* write_state;
    const char* count;
  };
  const Case cases[] = {
      {"select", true, "1", "0"}, {"INPLACEEDIT:7", true, "0", "-1"}, {"select", false, "0", "-1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    control_.calls.clear();
    result_.command = JuxLib::CJuxString::FromCStr(c.command);
    BranchTargetRequest request;
    request.with_state = c.with_state;
    // True in every case, which shows that this flag alone does not cause the state to be written:
    // the last case still expects "0".
    request.second_state = true;
    ASSERT_EQ(Write(request), S_OK);
    const auto leave = Arguments("ControlContainerLeave");
    ASSERT_EQ(leave.size(), 5u);
    EXPECT_EQ(leave[0], c.write_state);
    EXPECT_EQ(leave[2], c.count);
  }
}

// No page was added, so the zoom row cannot be resolved. That failure skips the control, starts
// the error application with a non-empty text and ends as S_OK, because the start itself
// succeeded.
TEST_F(BranchTargetViewTest, AZoomRowWithoutPageShowsTheErrorApplicationAndCloses) {
  const std::int32_t row[2] = {-1, 0};
  context_.zoom_row = row;

  EXPECT_EQ(Write(), S_OK) << "the failure was shown";

  EXPECT_TRUE(routed_.empty()) << "the control request is skipped";
  ASSERT_EQ(StartedApplications(),
            std::vector<std::int64_t>{JuxRef_DefaultErrorApplication()->GetID()});
  EXPECT_NE(
      std::string(JuxLib::CJuxString::GetChars(LastParameters().GetEntryValue("mosk_errorstring"))),
      "");
  EXPECT_EQ(control_.Names(), (Names{"ControlContainerEnter", "ControlContainerLeave"}));
}

// When starting an application fails, nothing is left to show the failure, so its code is
// returned. In the second case E_ACCESSDENIED from the start replaces the preceding E_FAIL. The
// document frame is complete in both.
TEST_F(BranchTargetViewTest, AFailingResultApplicationStillClosesTheDocument) {
  start_result_ = E_ACCESSDENIED;
  struct Case {
    const char* what;
    std::int64_t write_mode;
    HRESULT preceding;
  };
  const Case cases[] = {{"the widget application", 6, S_OK}, {"the error application", -1, E_FAIL}};
  JuxLib::ActionRegistry::Get().Script(JuxId_DecodeClientText, [](JuxLib::ActionContext& call) {
    JuxLib::CJuxDictionary decoded = JuxLib::CJuxRuntime::CreateDictionary();
    decoded.SetEntryValue("obj", *JuxRef_WebApplication());
    decoded.SetEntryValue("attr", *JuxRef_WebApplication());
    return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(), decoded);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    control_.calls.clear();
    if (c.write_mode >= 0) {
      page_.write_mode = JuxLib::CJuxInteger::FromInt64(c.write_mode);
      SetVariable("sys_branchexpr", JuxLib::CJuxString::FromCStr("widget"));
    } else {
      // The control still holds mode 6 from the first case.
      page_.write_mode = CJuxValue();
    }
    BranchTargetRequest request;
    request.preceding = c.preceding;
    EXPECT_EQ(Write(request), E_ACCESSDENIED);
    EXPECT_EQ(control_.Names(), (Names{"ControlContainerEnter", "ControlContainerLeave"}));
  }
}

// The control would ask for a rewrite with mode 0 but is never reached, so no page is written. As
// the request carries no error text, no WriteDocError appears inside the frame either; only the
// error application is started for E_FAIL.
TEST_F(BranchTargetViewTest, AnErrorOnlyAnswerWritesTheFrameAndTheErrorValues) {
  BranchTargetRequest request;
  request.error_only = true;
  request.preceding = E_FAIL;
  page_.write_mode = JuxLib::CJuxInteger::FromInt64(0);

  EXPECT_EQ(Write(request), S_OK);

  EXPECT_TRUE(routed_.empty());
  EXPECT_EQ(StartedApplications().size(), 1u);
  EXPECT_EQ(control_.Names(), (Names{"ControlContainerEnter", "ControlContainerLeave"}));
}

// Page positions count from zero here: of three pages, 0 and 2 exist and 3 does not. An existing
// page leaves its position as the single entry of the index path; a missing one leaves the path
// empty and still returns S_OK.
TEST_F(BranchTargetViewTest, AnAddressedPageAnswersItsRequestBelowTheIndexPath) {
  AddPage();
  AddPage();
  AddPage();
  const struct {
    std::int64_t position;
    bool answered;
  } cases[] = {{0, true}, {2, true}, {3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    routed_.clear();
    control_.calls.clear();
    // Reset because the last case expects 0 and would otherwise find the 1 left by the case
    // before.
    context_.index_count = 0;
    result_.branch_page = JuxLib::CJuxInteger::FromInt64(c.position);
    result_.branch_index = JuxLib::CJuxValueArray::FromObject(JuxLib::CJuxInteger::FromInt64(1));
    ASSERT_EQ(Write(), S_OK) << "a page beyond the last is no error";
    EXPECT_TRUE(routed_.empty()) << "no control request";
    ASSERT_EQ(context_.index_count, c.answered ? 1u : 0u);
    if (c.answered) {
      EXPECT_EQ(context_.index_entries[0], c.position);
    }
    EXPECT_EQ(control_.Names(), (Names{"ControlContainerEnter", "ControlContainerLeave"}));
  }
}

// Pages with the same decision form a group whose first page gets no header. With decisions
// folder, folder, none, position 0 is left out and headers 1 and 2 are written; two pages without
// a decision are both written.
TEST_F(BranchTargetViewTest, TheRewriteRemembersTheFirstPageOfADecisionAndWritesTheOthers) {
  struct Case {
    const char* what;
    std::vector<JuxLib::ObjectId> decisions;  // 0: none
    std::vector<std::string> written;         // the positions of the page headers
  } const cases[] = {
      {"the second page of one decision",
       {Documents::kFolderObject, Documents::kFolderObject, 0},
       {"1", "2"}},
      {"pages without decision", {0, 0}, {"0", "1"}},
  };
  for (const Case& c : cases) {
    // Empties the view so that the positions of each case start at 0 again.
    view_.pages.DeleteOwned();
    for (JuxLib::ObjectId decision : c.decisions) {
      Page& page = AddPage();
      if (decision != 0) page.decision = Object(decision);
    }
    control_.calls.clear();
    context_.view_states = CJuxValue();
    page_.write_mode = JuxLib::CJuxInteger::FromInt64(0);
    ASSERT_EQ(Write(), S_OK) << c.what;
    std::vector<std::string> written;
    // Argument 7 of the header call is the page's position as text.
    for (const auto& call : control_.CallsOf("WritePageHeader"))
      written.push_back(call.arguments[7]);
    EXPECT_EQ(written, c.written) << c.what;
  }
}

// Unlike the zero-based branch_page, GetNthPage takes 1 for the first page; 0 and a number past
// the last page give null.
TEST_F(BranchTargetViewTest, TheNthPageCountsFromOne) {
  Page& first = AddPage();
  Page& second = AddPage();
  const struct {
    std::uint32_t position;
    const Page* page;
  } cases[] = {{0, nullptr}, {1, &first}, {2, &second}, {3, nullptr}};
  for (const auto& c : cases) EXPECT_EQ(GetNthPage(view_.pages, c.position), c.page) << c.position;
}

}  // namespace

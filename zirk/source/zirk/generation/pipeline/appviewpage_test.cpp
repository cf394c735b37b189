/*
 * Runs the page pipeline against a recording control and checks which document calls it makes, in
 * what order and with which arguments. Each test sets up the view, context and request of the
 * fixture, calls Generate and then reads the recorded calls by name and position. Tests that
 * generate several times clear the record before each run, as the calls of the earlier run would
 * otherwise be counted too.
 */
#include "generation/pipeline/appviewpage.h"

#include "generation/testing/pagetest.h"
#include "h/engineerror.h"
#include "h/juxrefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;
using Names = std::vector<std::string>;

class AppViewPageTest : public PageTest {
 protected:
  HRESULT Generate(const JuxLib::CJuxResult& caller = {}) {
    return GenerateAppViewPage(view_, context_, caller);
  }
};

// Covers the whole ordinary road in one run: two tabs, each a header followed by its alt text,
// between one EnterDocument and one LeaveDocument, with the control event after the tabs.
TEST_F(AppViewPageTest, OrdinaryPageOpensWithTheViewsArgumentsAndClosesOnce) {
  AddPage();
  AddPage();
  view_.caption_template.Parse(WytGuiBase::AnsiStr("Orders"));
  // Expected below as a refresh interval of 90000, which is 1.5 times 60000.
  view_.property51 = 1.5;
  // Branches 11 and 12 carry the same second flag and differ in the first, so 12 is chosen as
  // default only if the inactive 11 is passed over. Branch 13 alone has the third flag and becomes
  // the cancel branch.
  view_.branch_list = {{11, CJuxValue(), WytGuiBase::AnsiStr("off"), false, true, false},
                       {12, CJuxValue(), WytGuiBase::AnsiStr("save"), true, true, false},
                       {13, CJuxValue(), WytGuiBase::AnsiStr("close"), true, false, true}};
  // The last two texts are branch names that the page turns into numbers: "save" is found as
  // branch 12, while "nowhere" names no branch and is written as 0.
  view_.control_events.push_back({WytGuiBase::AnsiStr("changed"), WytGuiBase::AnsiStr("a"),
                                  WytGuiBase::AnsiStr("b"), WytGuiBase::AnsiStr("save"),
                                  WytGuiBase::AnsiStr("nowhere")});
  context_.parameters = JuxLib::CJuxRuntime::CreateDictionary();
  // The parameters say true and the variables false, so the value in enter[1] shows which of the
  // two was read.
  JuxLib::CJuxDictionary::FromValue(context_.parameters)
      .SetEntryValue("sys_isswitchout", JuxLib::CJuxBoolean::FromBool(true));
  // An entry of the variables is no switch-out flag.
  SetVariable("sys_isswitchout", JuxLib::CJuxBoolean::FromBool(false));

  ASSERT_EQ(Generate(), S_OK);

  EXPECT_EQ(control_.Names(),
            (Names{"EnterDocument", "WritePageHeader", "SetAltText", "WritePageHeader",
                   "SetAltText", "WriteControlEvent", "LeaveDocument"}));
  const auto enter = Arguments("EnterDocument");
  ASSERT_EQ(enter.size(), 26u);
  EXPECT_EQ(enter[0], "0") << "portal byte";
  EXPECT_EQ(enter[1], "1") << "switch-out flag, taken from the caller's values";
  EXPECT_EQ(enter[5], "1") << "XMLHttpRequest";
  EXPECT_EQ(enter[6], "90000") << "refresh interval";
  EXPECT_EQ(enter[7], "Orders") << "caption";
  EXPECT_EQ(enter[10], "12") << "the first active default branch";
  EXPECT_EQ(enter[11], "13") << "cancel branch";
  EXPECT_EQ(enter[13], "blank") << "no mosk_ctx";
  EXPECT_FALSE(JuxLib::CJuxDictionary::FromValue(context_.parameters).TestEntry("sys_isswitchout"))
      << "the flag is taken";

  const auto event = Arguments("WriteControlEvent");
  EXPECT_EQ(event, (std::vector<std::string>{"changed", "a", "12", "b", "0"}));
  EXPECT_EQ(Arguments("LeaveDocument").size(), 11u);
  EXPECT_FALSE(context_.state_page_id.empty()) << "the state is fixed before LeaveDocument";
}

// An explanation aggregate whose text is `text`.
JuxLib::CJuxAggregate Explanation(const char* text) {
  JuxLib::CJuxAggregate aggregate = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_Explanation());
  AggregateSet_explanationsecond(aggregate, JuxLib::CJuxString::FromCStr(text));
  return aggregate;
}

// Both rounds use the same view and page and differ only in the class of the context object, which
// decides whether the page's explanations replace the view's or are added to them.
TEST_F(AppViewPageTest, TheOpenPagesExplanationsStandForTheViewsOrJoinThemByClass) {
  struct Case {
    const char* what;
    bool combined;
    const char* shown;
  };
  const Case cases[] = {{"another object: the page's replace the view's", false, "page"},
                        {"an object of the combining class: added to them", true, "view"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view_.explanations.Clear();
    view_.explanations.aggregates.Append(Explanation("view"));
    // The page is made in the first round only and keeps its explanation for the second, whereas
    // the view's list is rebuilt in each round.
    if (view_.pages.GetCount() == 0) AddPage().explanations.aggregates.Append(Explanation("page"));
    context_.object =
        c.combined ? CJuxValue(context_.transaction.CreateObject(*JuxRef_CombinedExplanations()))
                   : CJuxValue(Object(Documents::kLetterObject));
    control_.calls.clear();

    ASSERT_EQ(Generate(), S_OK);

    EXPECT_EQ(Arguments("EnterDocument").at(19), c.shown) << "the explanation text";
    // The mixing lasts for one run only. In the combined round a count of two would mean that the
    // page's explanation had stayed in the view's list.
    EXPECT_EQ(view_.explanations.aggregates.GetCount(), 1u) << "the view's are back";
  }
}

// The view's own value wins over the request's: 30 against 50 gives 30, and with no value in the
// view the request's 50 is written.
TEST_F(AppViewPageTest, TheAnswerModeComesFromTheViewElseTheRequest) {
  AddPage();
  const struct {
    std::int64_t view;
    std::int64_t request;
    const char* written;
  } cases[] = {{30, 50, "30"}, {0, 50, "50"}};
  for (const auto& c : cases) {
    control_.calls.clear();
    // A 0 in the table stands for no value at all, so the second case tests an absent answer value
    // and not the number zero.
    view_.answer_value = c.view != 0 ? JuxLib::CJuxInteger::FromInt64(c.view) : CJuxValue();
    control_request_->AnswerValue() = JuxLib::CJuxInteger::FromInt64(c.request);
    ASSERT_EQ(Generate(), S_OK);
    EXPECT_EQ(Arguments("EnterDocument")[21], c.written);
  }
}

// Two tabs are enough to tell the per-page arguments from the shared ones: position and open flag
// differ, the visible count is 2 for both.
TEST_F(AppViewPageTest, TabsCarryTheirPositionAndTheFirstTakesTheFocusValue) {
  AddPage();
  AddPage();
  context_.focus_value = JuxLib::CJuxInteger::FromInt64(4);
  ASSERT_EQ(Generate(), S_OK);
  const auto first = Arguments("WritePageHeader", 0);
  const auto second = Arguments("WritePageHeader", 1);
  ASSERT_EQ(first.size(), 14u);
  EXPECT_EQ(first[7], "0");
  EXPECT_EQ(second[7], "1");
  EXPECT_EQ(first[8], "2") << "visible count";
  EXPECT_EQ(first[10], "1") << "the first page opens";
  EXPECT_EQ(second[10], "0");
  // The focus value 4 goes to the first tab alone; the other one gets -1, the same value that is
  // written when no focus value is set.
  EXPECT_EQ(Arguments("SetAltText", 0)[2], "4");
  EXPECT_EQ(Arguments("SetAltText", 1)[2], "-1");
}

TEST_F(AppViewPageTest, AllPagesAtOnceShareOneHeaderAndEndWithTheAltText) {
  AddPage();
  AddPage();
  AddPage();
  // This option bit puts all pages under one header. Without it the three pages would be written
  // as tabs with a header each.
  view_.options = 0x20;
  ASSERT_EQ(Generate(), S_OK);
  EXPECT_EQ(control_.Names(),
            (Names{"EnterDocument", "WritePageHeader", "SetAltText", "LeaveDocument"}));
  EXPECT_EQ(Arguments("WritePageHeader"),
            (std::vector<std::string>{"blank", "blank", "blank", "null", "null", "null", "null",
                                      "0", "0", "0", "1", "0", "0", "0"}));
  EXPECT_EQ(Arguments("SetAltText"), (std::vector<std::string>{"0", "1", "-1", ""}));
  EXPECT_EQ(context_.index_count, 1u);
  // Three pages leave a single index entry, and it holds 2, the position of the third page counted
  // from zero.
  EXPECT_EQ(context_.index_entries[0], 2u) << "the last page's index was pushed";
}

// Two pages share the decision value 7 and one has none. The equal values collapse into one
// header, and the page without a value gets its own, so three pages give two pairs of header and
// alt text.
TEST_F(AppViewPageTest, ValuePagesStandForEachDecisionValueOnce) {
  AddPage().decision = JuxLib::CJuxInteger::FromInt64(7);
  AddPage().decision = JuxLib::CJuxInteger::FromInt64(7);
  AddPage();
  view_.options = 0x20;
  ASSERT_EQ(Generate(), S_OK);
  EXPECT_EQ(control_.Names(), (Names{"EnterDocument", "WritePageHeader", "SetAltText",
                                     "WritePageHeader", "SetAltText", "LeaveDocument"}));
  EXPECT_EQ(Arguments("WritePageHeader", 0)[9], "7") << "the value page's decision value";
  // The decision value also takes the first place of the alt text, where a page written without
  // one has 0.
  EXPECT_EQ(Arguments("SetAltText", 0), (std::vector<std::string>{"7", "1", "-1", ""}));
}

// With two pages, row 1 is the last valid row and writes page data and a caption. Row 2 is past
// the end: the branches are still written, the page part is left out and the result stays S_OK.
TEST_F(AppViewPageTest, AZoomRowBeyondThePagesWritesNoPage) {
  AddPage();
  AddPage();
  const struct {
    std::int32_t row;
    HRESULT result;
    Names names;
  } cases[] = {
      {1,
       S_OK,
       {"EnterDocument", "WriteBranch", "EndBranch", "WriteBranch", "EndBranch", "BeginPageData",
        "BeginCaptionData", "LeaveDocument"}},
      {2,
       S_OK,
       {"EnterDocument", "WriteBranch", "EndBranch", "WriteBranch", "EndBranch", "LeaveDocument"}},
  };
  for (const auto& c : cases) {
    control_.calls.clear();
    // The context holds a pointer to the row and not a copy, so the row must outlive the Generate
    // call.
    context_.zoom_row = &c.row;
    EXPECT_EQ(Generate(), c.result) << c.row;
    EXPECT_EQ(control_.Names(), c.names) << c.row;
  }
}

// Fails one stage per case, on the tab, all-pages and zoom roads, and expects the same ending each
// time: a failed result, LeaveDocument as the last call and an empty response body.
TEST_F(AppViewPageTest, AFailedStageClosesTheDocumentAndEmptiesTheAnswer) {
  AddPage();
  // Gives the control event case a call to fail, since a view without events would never reach
  // WriteControlEvent.
  view_.control_events.push_back({WytGuiBase::AnsiStr("changed"), WytGuiBase::AnsiStr("a"),
                                  WytGuiBase::AnsiStr("b"), WytGuiBase::AnsiStr(""),
                                  WytGuiBase::AnsiStr("")});
  // A negative row is an error, unlike a row beyond the last page, which succeeds without writing
  // a page.
  const std::int32_t no_row = -1;
  const std::int32_t first_row = 0;
  const struct {
    const char* name;
    const char* failing_call = "";
    const void* zoom_row = nullptr;
    std::uint32_t options = 0;
  } cases[] = {
      {.name = "failing control call", .failing_call = "EnterDocument"},
      {.name = "zoom row without page", .zoom_row = &no_row},
      {.name = "a tab's header", .failing_call = "WritePageHeader"},
      {.name = "a tab's alt text", .failing_call = "SetAltText"},
      {.name = "the header of all pages", .failing_call = "WritePageHeader", .options = 0x20},
      {.name = "the alt text after all pages", .failing_call = "SetAltText", .options = 0x20},
      {.name = "a control event", .failing_call = "WriteControlEvent"},
      {.name = "the zoom row's caption",
       .failing_call = "BeginCaptionData",
       .zoom_row = &first_row},
  };
  for (const auto& c : cases) {
    control_.calls.clear();
    control_.failures.clear();
    // The case without a failing call must fail through its row alone, so no failure is scripted
    // for it.
    if (*c.failing_call != '\0') control_.failures[c.failing_call] = E_FAIL;
    context_.zoom_row = c.zoom_row;
    view_.options = c.options;
    // Stands for output written before the failure. Without it the body could be empty even if
    // nothing had emptied it.
    control_request_->GetResponseBuffer()->Append("<half page>");
    EXPECT_TRUE(FAILED(Generate())) << c.name;
    const Names names = control_.Names();
    ASSERT_FALSE(names.empty()) << c.name;
    EXPECT_EQ(names.back(), "LeaveDocument") << c.name;
    EXPECT_EQ(ResponseBody(), "") << c.name;
  }
}

TEST_F(AppViewPageTest, TheTaskPaneIsWrittenLastAndItsFailureLeavesThePage) {
  AddPage();
  view_.task_value = Object(Documents::kFolder);
  // The task pane is optional: its error is neither returned nor does it keep the document from
  // being closed.
  control_.failures["WriteTasks"] = E_ACCESSDENIED;

  ASSERT_EQ(Generate(), S_OK);

  const Names names = control_.Names();
  // Stops the test here if there are too few calls, because the unsigned size() - 2 below would
  // wrap round to a huge index.
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[names.size() - 2], "WriteTasks");
  EXPECT_EQ(names.back(), "LeaveDocument");
}

TEST_F(AppViewPageTest, APlainRequestRunsInTheBackgroundAndWritesNoPage) {
  // Makes this a plain request, which sends a view that is neither portal nor value view down the
  // background road.
  Request("");
  bool prepared = false;
  // The flag is set only when the view's background method is really invoked, which the recorded
  // control calls could not show.
  JuxLib::ActionRegistry::Get().Script(JuxId_PrepareViewGeneration, [&](JuxLib::ActionContext&) {
    prepared = true;
    return S_OK;
  });
  AddPage();
  EXPECT_EQ(Generate(), S_OK);
  EXPECT_EQ(control_.Names(), Names{"LeaveDocument"});
  // The document is closed with default arguments: a 0 and ten nulls.
  EXPECT_EQ(Arguments("LeaveDocument"),
            (std::vector<std::string>{"0", "null", "null", "null", "null", "null", "null", "null",
                                      "null", "null", "null"}));
  EXPECT_TRUE(prepared);
}

// The portal's argument text is the variable and the request's state id joined by a semicolon, so
// "x=1" and "S9" give "x=1;S9". The dashboard's object is set as an address and reaches WriteStack
// as "#" with the object's number.
TEST_F(AppViewPageTest, APortalWritesItsArgumentsAndTheDashboardsStack) {
  view_.portal = true;
  SetVariable("ovtargs", Text("x=1"));
  SetVariable("dashboardarg", Object(Documents::kFolder).GetAddress());
  control_request_->SetStateId(WytGuiBase::AnsiStr("S9"));
  ASSERT_EQ(Generate(), S_OK);
  EXPECT_EQ(control_.Names(),
            (Names{"EnterDocument", "WritePortal", "WriteStack", "LeaveDocument"}));
  EXPECT_EQ(Arguments("EnterDocument")[0], "1");
  EXPECT_EQ(Arguments("WritePortal"), std::vector<std::string>{"x=1;S9"});
  EXPECT_EQ(Arguments("WriteStack"),
            std::vector<std::string>{"#" + std::to_string(Documents::kFolder)});
  EXPECT_EQ(Arguments("LeaveDocument")[0], "1");
}

// The missing writer is noticed only after WritePortal, so the portal call is already on record
// when E_NOINTERFACE comes back.
TEST_F(AppViewPageTest, APortalWithoutStackDashboardFailsButClosesTheDocument) {
  view_.portal = true;
  view_.stack_dashboard.writer.Reset();
  EXPECT_EQ(Generate(), E_NOINTERFACE);
  EXPECT_EQ(control_.Names(), (Names{"EnterDocument", "WritePortal", "LeaveDocument"}));
}

// The added page must not show up: a value view shares the portal's road but writes neither pages
// nor portal, and its portal byte is 0.
TEST_F(AppViewPageTest, AValueViewOnlyOpensAndClosesItsDocument) {
  view_.value_view = true;
  AddPage();
  ASSERT_EQ(Generate(), S_OK);
  EXPECT_EQ(control_.Names(), (Names{"EnterDocument", "LeaveDocument"}));
  EXPECT_EQ(Arguments("EnterDocument")[0], "0");
}

// Not even LeaveDocument is called, because this check fails before a document is opened.
TEST_F(AppViewPageTest, AFailedCreatedObjectCheckWritesNothing) {
  view_.check_created = true;
  AddPage();
  JuxLib::ActionRegistry::Get().Script(JuxId_PrepareChange,
                                       [](JuxLib::ActionContext&) { return E_ACCESSDENIED; });
  EXPECT_EQ(Generate(), E_ACCESSDENIED);
  EXPECT_TRUE(control_.calls.empty());
}

// Taking the text also removes it, so a later page in the same context does not find the old error
// again.
TEST_F(AppViewPageTest, AnErrorLeftByAStepIsTakenFromTheVariables) {
  AddPage();
  SetVariable("sys_errorstring", Text("it broke"));
  Generate();
  EXPECT_FALSE(JuxLib::HasValue(
      JuxLib::CJuxDictionary::FromValue(context_.variables).GetEntryValue("sys_errorstring")));
}

}  // namespace

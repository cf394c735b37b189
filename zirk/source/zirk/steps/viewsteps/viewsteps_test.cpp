/*
 * Runs the view step inside a step list, first against a scripted layer that records each call as
 * a line of text, then against the real layer fed with posted form bodies. A test stores branches
 * or steps on a view, sends a first request with Show or an attach at an index path with Answer,
 * and compares the layer's calls, the steps that ran and the continuation. Scope and state live on
 * between the requests of one test, which is how a waiting view or application is picked up again.
 */
#include "generation/testing/recordingregistry.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/testing/documents.h"
#include "request/testing/postedform.h"
#include "steps/stack/engstack.h"
#include "steps/testing/calltest.h"
#include "steps/testing/steplisttest.h"
#include "steps/testing/tracefile.h"
#include "steps/viewsteps/viewlayer.h"
#include "viewcache/zoomstate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using ::testing::Contains;
using ::testing::ElementsAre;

// The view layer as a recording double: each call leaves a line, the
// answers are scripted.
class RecordingViewLayer : public ViewLayer {
 public:
  // Takes the next scripted answer and leaves behind what a read would: the result code, the
  // view's branches and the scope entries of a command. The entries are set on temporary
  // dictionaries, so they count only because FromValue refers to the dictionary in
  // input.view_scope and does not copy it.
  HRESULT ReadViewResults(const CallRecord& record, const ViewReadInput& input, ViewResult& result,
                          ViewAnswer& answer) override {
    calls.push_back("read");
    // A failing read returns before it takes an answer, so the tests of it queue none.
    if (read_failure != 0)
      return JuxLib::CJuxResult().SetError(JuxLib::Store::Get().MakeObject(read_failure));
    // A read that succeeds needs an answer queued beforehand, since front() on an empty deque is
    // undefined.
    answer.next = answers.front();
    answers.pop_front();
    result.code = JuxLib::CJuxInteger::FromInt64(answer.next);
    // kCommandKeepViewB sets the flag and leaves answer.branches as the caller passed it; any
    // other answer, such as 0, brings the branches stored on the record's view.
    result.keep_view_flag_b = answer.next == kCommandKeepViewB;
    if (!result.keep_view_flag_b)
      answer.branches = record.view.GetAttribute(record.transaction, *JuxRef_viewbranches());
    if (JuxLib::HasValue(command_application)) {
      CJuxDictionary::FromValue(input.view_scope)
          .SetEntryValue("sys_application", command_application);
    }
    // These four entries belong together: the list field, the selection both as list and as
    // current object, and the view it was made in. The field name f3_1 comes back later as the
    // front part of the state entry f3_1_selection.
    if (JuxLib::HasValue(selection)) {
      CJuxDictionary scope = CJuxDictionary::FromValue(input.view_scope);
      scope.SetEntryValue("sys_branchfield", JuxLib::CJuxString::FromCStr("f3_1"));
      scope.SetEntryValue("sys_selobjects", selection);
      scope.SetEntryValue("sys_object", selection);
      scope.SetEntryValue("sys_view", record.view);
    }
    return S_OK;
  }
  // Leaves no line, so the expected call lists stay the same however often the step asks for the
  // flags.
  HRESULT GetViewBranchFlags(const CallRecord&, std::uint32_t& flags) override {
    flags = 0;
    return S_OK;
  }
  // The path recorded is the one a later request attaches at: Show starts from an empty path and
  // gives "generate 00/01", the place that Answer({0, 1}) then names.
  HRESULT GenerateView(const CallRecord&, const ViewCallInput& input) override {
    calls.push_back("generate " + IndexPathText(input.index_path, 0));
    return S_OK;
  }
  // Records only the two switches: full_page alone gives "in place full", partial alone "in place
  // partial". The result value is left untouched.
  HRESULT ProcessViewPage(const CallRecord&, const ViewCallInput&, const CJuxValue&, bool full_page,
                          bool partial, CJuxValue&) override {
    calls.push_back(std::string("in place") + (full_page ? " full" : "") +
                    (partial ? " partial" : ""));
    return S_OK;
  }
  // The code goes into the line, so an answer of kCommandCreateInList is seen as "apply 5002".
  HRESULT ApplyViewResult(const CallRecord&, const ViewResult& result, const CJuxValue&,
                          const CJuxValue&, const CJuxValue&) override {
    calls.push_back("apply " + std::to_string(result.code.ToInteger()));
    return S_OK;
  }

  // One list for all methods, so its order also proves the sequence, such as a read before the
  // page. It grows until a test clears it between requests.
  std::vector<std::string> calls;
  // Used up from the front, one for each read that succeeds.
  std::deque<std::int64_t> answers;
  // The kernel error the read fails with; 0 for none.
  JuxLib::ObjectId read_failure = 0;
  // Written as the branch context "sys_application" of every answer.
  CJuxValue command_application;
  // Written as the selected object of the list field "f3_1" of every
  // answer, which also is the object the record's view shows.
  CJuxValue selection;
};

// Adds to the step list fixture the recording layer, a step that fails on demand and an
// application that a command can start. The layer is declared before its guard, so it outlives the
// guard on destruction too.
class ViewStepTest : public StepListTest {
 protected:
  // The numbers must differ from those of the objects made further down, 9963, 9964, 9975 and
  // 9976.
  static constexpr ObjectId kFailingStepClass = JuxLib::MakeId(1, 9960);
  static constexpr ObjectId kFailingStep = JuxLib::MakeId(1, 9961);
  static constexpr ObjectId kCommandApp = JuxLib::MakeId(1, 9962);

  void SetUp() override {
    StepListTest::SetUp();
    namespace Meta = JuxLib::Meta;
    JuxLib::ModelBuilder b;
    b.Class(kFailingStepClass, "FailingStep", {Meta::kObject});
    b.Object(kFailingStep, kFailingStepClass, "failingstep");
    b.Object(kCommandApp, JuxId_WebApplication, "commandapp");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // The step writes 5 to "count" before it fails, so a test can tell whether values set by a
    // failing step are copied back. The handler reads failure_ when the step runs, which lets a
    // test change the error between two requests.
    JuxLib::ActionRegistry::Get().Bind(
        JuxId_StepMethod,
        JuxLib::ActionBinding{JuxLib::ActionHandler([this](JuxLib::ActionContext&) {
                                CJuxDictionary::FromValue(current_->scope_dictionary)
                                    .SetEntryValue("count", JuxLib::CJuxInteger::FromInt64(5));
                                return failure_ != 0 ? KernelError(failure_) : E_INVALIDARG;
                              }),
                              {},
                              false},
        kFailingStepClass);
    use_.emplace(layer_);
  }

  void TearDown() override {
    // Does nothing when the guard is already gone, as in RealViewLayerTest, which drops it in
    // SetUp.
    use_.reset();
    StepListTest::TearDown();
  }

  // The thread keeps the last kernel error: raise it right before it fails.
  static HRESULT KernelError(ObjectId error) {
    return JuxLib::CJuxResult().SetError(Object(error));
  }

  // A branch of `kind` running `steps`.
  static CJuxAggregate Branch(std::int64_t kind, const std::vector<CJuxValue>& steps) {
    CJuxAggregate branch = CJuxAggregate::Create(Object(JuxId_BranchDefinition));
    branch.SetAttributeValue(Object(JuxId_branchkind), JuxLib::CJuxEnum::FromInt64(kind));
    branch.SetAttribute(Object(JuxId_steps), List(steps));
    return branch;
  }

  // Replaces the view's whole branch list. An answer is a zero-based index into it, so with a
  // single branch only 0 finds one.
  static void SetBranches(const std::vector<CJuxValue>& branches) {
    StoreValues(kView, JuxId_viewbranches, List(branches));
  }

  // The application's steps: the view, then kStepB.
  static CJuxValue Steps() { return List({Entry(kView), Entry(kStepB)}); }

  // A first request: the steps from the start.
  HRESULT Show(const CJuxValue& steps = Steps()) {
    // The frame keeps the enter kind and path of the request before, so both are set anew for each
    // request.
    frame_->enter_kind = Code(kStepExecute);
    frame_->index_path = JuxLib::CJuxValueArray();
    return Run(steps);
  }

  // A later request that attaches at `path`, the view answering `answer`.
  HRESULT Answer(const std::vector<std::int64_t>& path, std::optional<std::int64_t> answer,
                 const CJuxValue& steps = Steps()) {
    // Nothing is queued without an answer: that suits attaches that read none, reads that fail,
    // and the real layer, which takes its answer from the posted body.
    if (answer) layer_.answers.push_back(*answer);
    frame_->enter_kind = Code(kStepAttach);
    frame_->index_path = Path(path);
    return Run(steps);
  }

  // The view's scope dictionary (the first scope).
  CJuxDictionary ViewScope() const {
    return CJuxDictionary::FromValue(state_.GetEntryValue("sys_scopes", 0));
  }

  std::int64_t Continuation() const { return continuation_.ToInteger(); }

  RecordingViewLayer layer_;
  std::optional<ScopedViewLayer> use_;
  // The kernel error the failing step raises; 0 gives E_INVALIDARG.
  ObjectId failure_ = 0;
};

TEST_F(ViewStepTest, TheViewIsShownAndItsAnswerRunsTheBranchAfterWhichTheViewComesBack) {
  SetBranches({Branch(1, {Entry(kStepA)})});
  EXPECT_EQ(Show(), S_OK) << LastError(journal_);
  EXPECT_EQ(Continuation(), kLeaveDetach) << "the view waits for the user";
  EXPECT_THAT(layer_.calls, ElementsAre("generate 00/01"));
  EXPECT_TRUE(Ran().empty());

  // Cleared so that the next comparison covers the second request alone.
  layer_.calls.clear();
  EXPECT_EQ(Answer({0, 1}, 0), S_OK) << LastError(journal_);
  EXPECT_THAT(layer_.calls, ElementsAre("read", "generate 00/01"));
  ASSERT_THAT(Ran(), ElementsAre(kStepA));
  // Read from the left: step 0 of the application, phase 1 of the view, branch 0, and step 0
  // within that branch.
  EXPECT_EQ(calls_[0].index_path, (std::vector<std::int64_t>{0, 1, 0, 0}))
      << "the branch's steps run below the answer";
  EXPECT_EQ(calls_[0].enter_kind, kStepExecute);
  EXPECT_EQ(Continuation(), kLeaveDetach) << "the view is shown again";
}

TEST_F(ViewStepTest, TheBranchKindGivesTheContinuation) {
  const struct {
    std::int64_t kind;
    std::int64_t continuation;
    std::vector<std::string> calls;
    // Says whether kStepB ran after the branch's kStepA, so two steps are expected when it is true
    // and one when it is false.
    bool next_step_ran;
  } cases[] = {
      {0, kLeaveStop, {"read"}, false},  {2, kLeaveToNext, {"read"}, true},
      {4, kLeaveToNext, {"read"}, true}, {7, kLeaveDetach, {"read", "in place full"}, false},
      {8, kLeaveToNext, {"read"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    SetBranches({Branch(c.kind, {Entry(kStepA)})});
    layer_.calls.clear();
    // Ran() adds up over requests, so each row needs an empty record or its count would include
    // the rows before it.
    calls_.clear();
    EXPECT_EQ(Answer({0, 1}, 0), S_OK) << LastError(journal_);
    EXPECT_EQ(Continuation(), c.continuation);
    EXPECT_EQ(layer_.calls, c.calls);
    EXPECT_EQ(Ran().size(), c.next_step_ran ? 2u : 1u);
  }
  // All rows share one control and this looks at it after the loop, so the row for kind 8 has to
  // stay last.
  EXPECT_EQ(control_->GetResponseKind(), 5) << "kind 8 set the request kind";
}

TEST_F(ViewStepTest, AnAttachBeyondThePagePhaseGoesOnWithoutShowing) {
  SetBranches({Branch(1, {Entry(kStepA)})});
  // The phase is the second number of the path: the view waits for its answer at 1, and 2 and 3
  // lie beyond it. No answer is queued, so the step must get by without a read.
  for (const std::int64_t phase : {2, 3}) {
    calls_.clear();
    EXPECT_EQ(Answer({0, phase}, std::nullopt), S_OK);
    EXPECT_THAT(Ran(), ElementsAre(kStepB)) << "the next step runs";
    EXPECT_TRUE(layer_.calls.empty());
  }
}

TEST_F(ViewStepTest, APreparationThatSkipsEndsTheStepWithoutShowing) {
  // These steps run before the view is shown, so their failure decides whether there is a page at
  // all. A skip turns into S_OK and the list goes on with kStepB, while E_INVALIDARG comes back
  // unchanged.
  StoreValues(kView, JuxId_viewsteps, List({Entry(kFailingStep)}));
  failure_ = JuxId_ErrSkipView;
  EXPECT_EQ(Show(), S_OK);
  EXPECT_TRUE(layer_.calls.empty()) << "not shown";
  EXPECT_THAT(Ran(), ElementsAre(kStepB));

  failure_ = 0;
  EXPECT_EQ(Show(), E_INVALIDARG) << "any other failure ends the application";
  EXPECT_TRUE(layer_.calls.empty());
}

TEST_F(ViewStepTest, AKeepViewAnswerShowsTheViewAgainWithoutABranch) {
  // The stored branch gives the test its meaning: something could have run, so an empty Ran()
  // shows that the answer kept the step away from it.
  SetBranches({Branch(1, {Entry(kStepA)})});
  EXPECT_EQ(Answer({0, 1}, kCommandKeepViewB), S_OK) << LastError(journal_);
  EXPECT_THAT(layer_.calls, ElementsAre("read", "in place partial"));
  EXPECT_TRUE(Ran().empty()) << "no branch ran";
  EXPECT_EQ(Continuation(), kLeaveDetach);
}

TEST_F(ViewStepTest, AFailedReadEndsTheViewAsItsErrorSays) {
  // An end of application and a ghost object both count as success and differ only in the
  // continuation. The engine error leaves kLeaveToNext behind although the call fails, so the
  // continuation alone does not tell whether the read worked.
  const struct {
    ObjectId error;
    bool fails;
    std::int64_t continuation;
  } cases[] = {
      {JuxId_ErrEndOfApplication, false, kLeaveDetach},
      {JuxId_ErrGhostObject, false, kLeaveStop},
      {JuxId_ErrEngine, true, kLeaveToNext},
  };
  for (const auto& c : cases) {
    layer_.read_failure = c.error;
    EXPECT_EQ(FAILED(Answer({0, 1}, std::nullopt)), c.fails);
    EXPECT_EQ(Continuation(), c.continuation);
    EXPECT_TRUE(Ran().empty());
  }
}

// A branch that skips: it changed "count", a by-reference parameter, and
// runs inside a zoom level.
class SkippingBranchTest : public ViewStepTest {
 protected:
  // The trace lets the test see how the branch was left, which the returned error does not tell.
  void SetUp() override {
    ViewStepTest::SetUp();
    trace_.emplace("viewsteptrace.log");
    control_->SetStepTrace(true);
  }
  void TearDown() override {
    trace_.reset();
    ViewStepTest::TearDown();
  }

  std::optional<TraceFile> trace_;
};

TEST_F(SkippingBranchTest, ItIsCompletedLikeASuccessBeforeItsErrorIsReturned) {
  // Kind 2 goes on to the next step when its branch succeeds, so the LEAVE_TONEXT expected in the
  // trace is that of a success.
  CJuxAggregate branch = Branch(2, {Entry(kFailingStep)});
  branch.SetAttribute(Object(JuxId_parameters), List({Declaration("count", 0, 3)}));
  SetBranches({branch});
  // Starts at 1; the failing step sets 5 in the scope of the branch, and finding 5 here afterwards
  // proves the copy back despite the error.
  state_.SetEntryValue("count", JuxLib::CJuxInteger::FromInt64(1));
  // One open zoom level. Its name 17_0_3_1 is also the ending of its row count entry, so closing
  // the level has to remove that entry as well as the one on the stack.
  state_.SetEntry("sys_zoomstack", List({JuxLib::CJuxString::FromCStr("17_0_3_1")}));
  state_.SetEntryValue("sys_zoomrowcount_17_0_3_1", JuxLib::CJuxInteger::FromInt64(4));
  state_.SetEntryValue("sys_zoomreadonly", JuxLib::CJuxString::FromCStr("isreadonly"));
  failure_ = JuxId_ErrSkipView;

  const HRESULT result = Answer({0, 1}, 0);
  // Looks up the error object behind the result, so another failure would not pass. A skip in the
  // view's own steps becomes S_OK, but one in a branch reaches the caller.
  EXPECT_TRUE(JuxLib::CJuxResult::GetError(result) == Object(JuxId_ErrSkipView));
  EXPECT_EQ(state_.GetEntryValue("count").ToInteger(), 5) << "copied back";
  EXPECT_FALSE(HasZoomLevel(state_)) << "the zoom level closed";
  EXPECT_FALSE(state_.HasEntry("sys_zoomrowcount_17_0_3_1"));
  EXPECT_FALSE(state_.HasEntry("sys_zoomreadonly"));
  EXPECT_EQ(ViewScope().GetEntryCount(), 0u) << "the view's scope is emptied";
  using ::testing::HasSubstr;
  const std::vector<std::string> lines = trace_->Lines();
  // The check starts at the line that enters the branches, so a LEAVE_TONEXT traced earlier cannot
  // satisfy it.
  const auto enter = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("BRANCHES") != std::string::npos;
  });
  ASSERT_NE(enter, lines.end());
  EXPECT_THAT(std::vector<std::string>(enter, lines.end()),
              ::testing::Contains(HasSubstr("LEAVE_TONEXT")));
  EXPECT_TRUE(layer_.calls == std::vector<std::string>{"read"}) << "the view is not shown";
}

TEST_F(ViewStepTest, ACommandApplicationThatWaitsKeepsItsScopeAndTheViewComesBackAfterIt) {
  StoreValues(kCommandApp, JuxId_steps, List({Entry(kStepA)}));
  layer_.command_application = Object(kCommandApp);
  // These are the replies of kStepA, one for each request: it waits in the first and finishes in
  // the second. The view's own answers are queued in layer_.answers.
  answers_ = {kLeaveDetach, kLeaveToNext};
  EXPECT_EQ(Answer({0, 1}, kCommandCreateInList), S_OK) << LastError(journal_);
  EXPECT_EQ(Continuation(), kLeaveDetach) << "the application waits for the user";
  ASSERT_THAT(Ran(), ElementsAre(kStepA));
  EXPECT_TRUE(ViewScope().GetEntryValue("sys_application") == Object(kCommandApp));
  EXPECT_TRUE(ViewScope().HasEntry("sys_bu_parameters"));
  const std::vector<std::int64_t> waiting = calls_[0].index_path;
  // The command code takes the place of a branch index, followed by step 0 of the application. As
  // the path carries the code, the second request can apply 5002 without reading an answer.
  EXPECT_EQ(waiting, (std::vector<std::int64_t>{0, 1, kCommandCreateInList, 0}));

  layer_.calls.clear();
  // The double writes no application from here on, so the second request can find it only in the
  // view scope that the first one kept.
  layer_.command_application = CJuxValue();
  EXPECT_EQ(Answer(waiting, std::nullopt), S_OK) << LastError(journal_);
  EXPECT_THAT(Ran(), ElementsAre(kStepA, kStepA));
  EXPECT_EQ(calls_[1].enter_kind, kStepAttach);
  EXPECT_THAT(layer_.calls, ElementsAre("apply 5002", "generate 00/01"))
      << "no answer is read again; the view is shown once more";
  EXPECT_EQ(Continuation(), kLeaveDetach);
  EXPECT_FALSE(ViewScope().HasEntry("sys_application"));
}

TEST_F(ViewStepTest, ACommandApplicationKeepsTheListSelectionItsCallContextHandsBack) {
  StoreValues(kCommandApp, JuxId_steps, List({Entry(kStepA)}));
  layer_.command_application = Object(kCommandApp);
  // kStepB serves here as an object to select, not as a step to run.
  layer_.selection = Object(kStepB);
  answers_ = {kLeaveToNext};
  EXPECT_EQ(Answer({0, 1}, kCommandCreateInList), S_OK) << LastError(journal_);
  EXPECT_THAT(layer_.calls, Contains("apply 5002"));
  // The entry's name is the branch field with an ending, f3_1 plus _selection.
  EXPECT_TRUE(state_.GetEntryValue("f3_1_selection") == Object(kStepB));
  EXPECT_TRUE(state_.GetEntryValue("f3_1_selectionforce").ToBoolean()) << "the step forces it";
}

TEST_F(ViewStepTest, IndexErrorsNameThePlace) {
  SetBranches({Branch(1, {Entry(kStepA)})});
  // The frame is filled by hand because the test calls its methods directly and not through a step
  // list. Path {0} holds one index, so depth 1 already points past its end.
  frame_->enter_kind = Code(kStepAttach);
  frame_->index_path = Path({0});
  frame_->path_depth = 1;
  frame_->object = Object(kThing);
  EXPECT_TRUE(FAILED(frame_->ProcessApplicationView(Object(kView), continuation_)));
  // Passed in empty, so the count of 1 in the last message can come only from the branches stored
  // on the view.
  CJuxValue branches = JuxLib::CJuxValueArray();
  bool show_again = false;
  // At depth 3 the path {0, 1} is too short, while {0, 1, 3} is long enough but asks for branch 3
  // of a list that has one.
  for (const std::vector<std::int64_t>& path : {std::vector<std::int64_t>{0, 1}, {0, 1, 3}}) {
    EXPECT_TRUE(FAILED(frame_->ProcessBranches(Object(kView), Path(path), NewDictionary(),
                                               Code(kStepExecute), continuation_, 3, branches,
                                               show_again)));
  }
  const std::vector<std::string> errors = ReportedErrors(journal_);
  EXPECT_THAT(errors, Contains("attach appview step index is invalid: pathdepth 1, count 1"));
  EXPECT_THAT(errors, Contains("attach branch index is invalid: pathdepth 3, count 2"));
  EXPECT_THAT(errors, Contains("branch index is invalid: index 3, count 1"))
      << "the branches came from the view";
}

// The real view layer over posted requests: the request road of a view,
// over the step fixture `Base`.
template <class Base>
class RealViewLayer : public Base {
 protected:
  // A view step's page is written through the recording page control.
  static void SetUpTestSuite() { UseWritingRecordingControls(); }

  // A new request that posted `body`, answered as page data.
  void Post(const std::string& body) {
    // Each request gets a control of its own, and whatever was set on the one before is lost, so
    // Post comes before Show or Answer.
    host_ = PostedForm(body);
    this->control_ = ComObject<CZIRKControl>::Create();
    this->control_->AttachRequest(host_.Get());
    this->control_->SetResponseKind(CZIRKControl::kXhrRequest);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(this->app_.Attach(this->control_->AsUnknown()), S_OK);
  }

  std::string Body() {
    WytGuiBase::AnsiStr body, type;
    EXPECT_EQ(this->app_.GetResponse(&body, &type), S_OK);
    return std::string(body.View());
  }

  // The arguments of each call of `operation` the page's controls saw.
  std::vector<std::vector<std::string>> PageCalls(const std::string& operation) {
    // With exceptions turned off, a body that is not JSON gives a discarded value, which the check
    // for an object reports together with the body.
    const nlohmann::json page = nlohmann::json::parse(Body(), nullptr, false);
    EXPECT_TRUE(page.is_object()) << Body();
    std::vector<std::vector<std::string>> calls;
    if (!page.is_object()) return calls;
    // Absent keys fall back to empty values, so a page without recorded calls gives an empty list
    // and no exception.
    for (const nlohmann::json& call : page.value("rec$call", nlohmann::json::array())) {
      if (call.value("rec$op", "") == operation) {
        calls.push_back(call.value("rec$arg", std::vector<std::string>{}));
      }
    }
    return calls;
  }

  ComPtr<ComObject<HostRequest>> host_;
};

class RealViewLayerTest : public RealViewLayer<ViewStepTest> {
 protected:
  void SetUp() override {
    ViewStepTest::SetUp();
    // Takes the double out again, so that the steps reach the layer that was in place before it.
    use_.reset();
    frame_->object = Object(kThing);
    SetBranches({Branch(1, {Entry(kStepA)})});
  }
};

TEST_F(RealViewLayerTest, ThePostedAnswerRunsItsBranchAndThePageCarriesTheStateAgain) {
  using ::testing::HasSubstr;
  Post("");
  EXPECT_EQ(Show(), S_OK) << LastError(journal_);
  EXPECT_EQ(Continuation(), kLeaveDetach);
  EXPECT_THAT(Body(), HasSubstr("state1"));

  // The posted p1 carries the answer, so Answer gets only the path; 0 is the view's one branch.
  Post("p1=0");
  EXPECT_EQ(Answer({0, 1}, std::nullopt), S_OK) << LastError(journal_);
  EXPECT_THAT(Ran(), ElementsAre(kStepA));
  EXPECT_EQ(Continuation(), kLeaveDetach);
  EXPECT_THAT(Body(), HasSubstr("state1"));
}

TEST_F(RealViewLayerTest, EachPostedBranchIdRunsTheBranchThePageShowedUnderIt) {
  constexpr ObjectId kStepC = JuxLib::MakeId(1, 9963);
  // A view of its own: the cache keeps the other tests' views.
  constexpr ObjectId kOrderedView = JuxLib::MakeId(1, 9964);
  JuxLib::ModelBuilder b;
  b.Object(kStepC, kKernelStepClass, "stepc");
  b.Object(kOrderedView, JuxId_ApplicationViewStep, "orderedview");
  ASSERT_TRUE(b.Commit()) << b.GetError();
  // The name is used for the step and for the caption, so a caption found on the page leads back
  // to its branch.
  const auto branch = [](const char* name, const char* anchor, ObjectId step) {
    CJuxAggregate definition = Branch(1, {Entry(step)});
    definition.SetAttributeValue(Object(JuxId_stepname), JuxLib::CJuxString::FromCStr(name));
    definition.SetAttribute(
        Object(JuxId_objcaption),
        JuxLib::ModelBuilder::LanguageList({{JuxLib::Testing::Documents::kEnglish, name}}));
    definition.SetAttributeValue(Object(JuxId_branchanchor), JuxLib::CJuxString::FromCStr(anchor));
    return definition;
  };
  // "gamma" moves to its anchor "alpha": the page shows gamma, alpha, beta.
  StoreValues(kOrderedView, JuxId_viewbranches,
              List({branch("alpha", "", kStepA), branch("beta", "", kStepB),
                    branch("gamma", "alpha", kStepC)}));
  // The list holds this view alone, so after an answer Ran() shows nothing but the step of the
  // chosen branch.
  const CJuxValue steps = List({Entry(kOrderedView)});
  Post("");
  ASSERT_EQ(Show(steps), S_OK) << LastError(journal_);
  std::map<std::string, std::string> shown;  // caption: the id the page gives it
  for (const std::vector<std::string>& call : PageCalls("WriteBranch")) {
    // Guards the reads of arguments 2 and 5 below.
    ASSERT_GE(call.size(), 6u);
    shown[call[5]] = call[2];
  }
  // The ids follow the order shown and not the order stored: gamma is stored third but gets 0,
  // which moves alpha to 1 and beta to 2.
  ASSERT_EQ(shown,
            (std::map<std::string, std::string>{{"alpha", "1"}, {"beta", "2"}, {"gamma", "0"}}))
      << Body();

  const std::map<std::string, ObjectId> runs = {
      {"alpha", kStepA}, {"beta", kStepB}, {"gamma", kStepC}};
  // Posting 0 must run kStepC, the step of gamma; an index into the stored order would run kStepA
  // instead.
  for (const auto& [caption, id] : shown) {
    calls_.clear();
    Post("p1=" + id);
    EXPECT_EQ(Answer({0, 1}, std::nullopt, steps), S_OK) << caption << ": " << LastError(journal_);
    EXPECT_THAT(Ran(), ElementsAre(runs.at(caption))) << caption << " posted as " << id;
  }
}

TEST_F(RealViewLayerTest, AnAnswerThatIsNoNumberIsRefused) {
  // The last body posts no p1 at all; the others post one that is empty, negative or not made of
  // digits alone. "1x" must be refused too and not read as 1.
  for (const char* body : {"p1=x", "p1=", "p1=-1", "p1=1x", "s1=0_1"}) {
    Post(body);
    EXPECT_TRUE(FAILED(Answer({0, 1}, std::nullopt))) << body;
  }
  EXPECT_TRUE(Ran().empty());
  const std::vector<std::string> errors = ReportedErrors(journal_);
  EXPECT_THAT(errors, Contains("the posted view answer \"p1\" is not a number"));
  EXPECT_THAT(errors, Contains("the posted view answer \"p1\" is missing"));
}

// The call-application step and the view step after it, on the real view
// layer.
class SwitchedOutPageTest : public RealViewLayer<CallTest> {
 protected:
  static constexpr ObjectId kPane = JuxLib::MakeId(1, 9975);
  static constexpr ObjectId kPortalPage = JuxLib::MakeId(1, 9976);

  void SetUp() override {
    CallTest::SetUp();
    JuxLib::ModelBuilder b;
    b.Object(kPane, JuxId_PortalPane, "pane");
    b.Object(kPortalPage, JuxId_PortalPage, "page");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // The call text in the test refers to the pane and the page by these names.
    variables_.SetEntryValue("pane", Object(kPane));
    variables_.SetEntryValue("page", Object(kPortalPage));
    frame_->object = Object(kThing);
  }
};

TEST_F(SwitchedOutPageTest, TheSwitchOutFlagOfTheCallReachesThePageOfTheNextView) {
  // The portal's three requests: the switch, the application's start, and
  // its end, after which the call says it ran switched out.
  const char* text = "obj.CallApplication(app) Portal(pane, page)";
  ASSERT_EQ(Call(text, kStepExecute), S_OK) << LastError(journal_);
  detach_in_ = kMainApp;
  ASSERT_EQ(Call(text, kStepAttach), S_OK) << LastError(journal_);
  // The same call text is processed in all three requests; only the enter kind and the path tell
  // them apart.
  frame_->index_path = Path({0});
  ASSERT_EQ(Call(text, kStepAttach), S_OK) << LastError(journal_);
  ASSERT_TRUE(state_.GetEntryValue("sys_isswitchout").GetBooleanOr(false));
  ASSERT_FALSE(variables_.TestEntry("sys_isswitchout")) << "the step's scope is apart";

  Post("");
  // The frame still holds the attach and path {0} of the call, so it is set back to a start before
  // the view runs.
  frame_->enter_kind = Code(kStepExecute);
  frame_->index_path = JuxLib::CJuxValueArray();
  ASSERT_EQ(StepListTest::Run(List({Entry(kView)})), S_OK) << LastError(journal_);
  const std::vector<std::vector<std::string>> enter = PageCalls("EnterDocument");
  ASSERT_EQ(enter.size(), 1u) << Body();
  // The number of arguments is checked exactly, so a change to what EnterDocument is given shows
  // up here before an index is trusted.
  ASSERT_EQ(enter[0].size(), 26u);
  EXPECT_EQ(enter[0][1], "1") << "the page opens switched out";
  // The flag serves one page: it is removed from the state when used, so it cannot mark a later
  // view as well.
  EXPECT_FALSE(state_.TestEntry("sys_isswitchout")) << "and the flag is taken";
}

}  // namespace

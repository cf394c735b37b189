/*
 * Runs step lists through EngineStack::ProcessSteps and checks which steps ran, in what order and
 * with which path and enter kind. The fixture's Run takes a list, calls_ records each step method
 * call, and answers_ supplies the continuations that decide what runs next. Further tests cover
 * the limits on step count and nesting, the parameters handed to a step method, and the trace
 * lines. State, control and journal carry over within a test, so loops reset what they compare.
 */
#include "h/juxrefs.h"
#include "juxlib/method.h"
#include "request/maxstackdepth.h"
#include "steps/stack/engstack.h"
#include "steps/state/stepbookkeeping.h"
#include "steps/testing/steplisttest.h"
#include "steps/testing/tracefile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;
using JuxLib::ObjectId;

class StepSequenceTest : public StepListTest {};

TEST_F(StepSequenceTest, TheContinuationOfAStepDecidesWhatRunsNext) {
  // The steps take their continuations from answers, in the order they run, and answer "to next"
  // once these are used up. Two returns therefore run kStepA three times before kStepB gets its
  // turn.
  const struct Case {
    const char* what;
    std::vector<std::int64_t> answers;
    std::vector<ObjectId> ran;
    std::int64_t continuation;
  } cases[] = {
      {"to next", {}, {kStepA, kStepB}, kLeaveToNext},
      {"return runs the same step again",
       {kLeaveReturn, kLeaveReturn},
       {kStepA, kStepA, kStepA, kStepB},
       kLeaveToNext},
      {"stop ends the list", {kLeaveStop}, {kStepA}, kLeaveStop},
      {"detach ends the list", {kLeaveToNext, kLeaveDetach}, {kStepA, kStepB}, kLeaveDetach},
  };
  for (const Case& c : cases) {
    calls_.clear();
    answers_.assign(c.answers.begin(), c.answers.end());
    EXPECT_EQ(Run(List({Entry(kStepA), Entry(kStepB)})), S_OK) << c.what;
    EXPECT_EQ(Ran(), c.ran) << c.what;
    EXPECT_EQ(continuation_.ToInteger(), c.continuation) << c.what;
  }
  // These checks read the calls of the last case, whose second and last step ran at index 1.
  EXPECT_EQ(calls_.back().index_path, std::vector<std::int64_t>{1}) << "the index path follows";
  EXPECT_EQ(calls_.back().path_depth, 1) << "children run one level deeper";
}

TEST_F(StepSequenceTest, AnAttachResumesAtTheSavedIndexThenExecutes) {
  frame_->enter_kind = Code(kStepAttach);
  // The entry carries a mark above the modulus: 100003 % 100000 = 3, the position of the one
  // kStepA in the list.
  frame_->index_path = Path({100003});
  const CJuxValue steps =
      List({Entry(kStepB), Entry(kStepB), Entry(kStepB), Entry(kStepA), Entry(kStepB)});
  EXPECT_EQ(Run(steps), S_OK);
  ASSERT_EQ(calls_.size(), 2u);
  EXPECT_EQ(calls_[0].step, kStepA);
  EXPECT_EQ(calls_[0].enter_kind, kStepAttach);
  EXPECT_EQ(calls_[0].index_path, std::vector<std::int64_t>{100003}) << "the attach keeps the path";
  // The attach applies to the first child alone. The next step executes, and its path is written
  // anew as {4}, without the mark.
  EXPECT_EQ(calls_[1].enter_kind, kStepExecute);
  EXPECT_EQ(calls_[1].index_path, std::vector<std::int64_t>{4});

  // Index 5 is one past the last of the five steps, and the empty path has no entry at depth 0 to
  // read.
  const struct {
    std::vector<std::int64_t> path;
    const char* message;
  } invalid[] = {{{5}, "attach step index is invalid: index 5, count 5"},
                 {{}, "attach step index is invalid: pathdepth 0, count 0"}};
  for (const auto& c : invalid) {
    frame_->index_path = Path(c.path);
    EXPECT_TRUE(FAILED(Run(steps))) << c.message;
    EXPECT_EQ(LastError(journal_), c.message);
  }
}

TEST_F(StepSequenceTest, ASingleValueIsAListOfOneAndNothingIsAnEmptyList) {
  EXPECT_EQ(Run(Entry(kStepA)), S_OK);
  EXPECT_EQ(Ran(), std::vector<ObjectId>{kStepA});
  // A null value and an empty array both succeed without a call, so the count below is still the
  // one from the single entry.
  EXPECT_EQ(Run(CJuxValue()), S_OK);
  EXPECT_EQ(Run(JuxLib::CJuxValueArray()), S_OK);
  EXPECT_EQ(calls_.size(), 1u);
}

TEST_F(StepSequenceTest, EveryStepCountsAgainstTheRequestsLimit) {
  // The last case goes on from where the one before left the limit.
  const struct Case {
    const char* what;
    std::int64_t override_limit;  // "sys_maxstepspercall"; 0: none
    std::uint32_t limit;          // the request's limit so far
    std::uint32_t counted;        // steps counted before the list
    std::size_t ran;
  } cases[] = {
      {"the 500000th passes, the 500001st fails", 0, 500000, 499999, 1},
      {"a larger limit lets the 500001st pass", 600000, 500000, 499999, 2},
      {"the 600001st fails", 600000, 600000, 599999, 1},
  };
  // With 499999 steps counted, kStepA is the 500000th and passes, and kStepB is the 500001st. It
  // fails under the limit of 500000, but passes in the second case, where the state entry allows
  // 600000.
  for (const Case& c : cases) {
    calls_.clear();
    state_.ClearEntry("sys_maxstepspercall");
    if (c.override_limit != 0) {
      state_.SetEntryValue("sys_maxstepspercall", JuxLib::CJuxInteger::FromInt64(c.override_limit));
    }
    // The cases share one control, so its limit and its counter both have to be set before each
    // run.
    control_->SetStepLimit(c.limit);
    control_->StepCounter() = c.counted;
    const HRESULT result = Run(List({Entry(kStepA), Entry(kStepB)}));
    EXPECT_EQ(calls_.size(), c.ran) << c.what;
    EXPECT_EQ(SUCCEEDED(result), c.ran == 2) << c.what;
  }
  // The wording tells the two limits apart: AddStep names the 500000 that holds without the state
  // entry, AddStepWithLimit the number taken from it.
  EXPECT_TRUE(EventLogged("AddStep: too many steps per request; if more than 500000 steps"));
  EXPECT_TRUE(EventLogged("AddStepWithLimit: too many steps per request; if more than 600000"));
  EXPECT_EQ(LastError(journal_),
            "AddStepWithLimit: too many steps per request; if more than 600000 steps are required "
            "the global variable sys_maxstepspercall must be set")
      << ::testing::PrintToString(ReportedErrors(journal_));
}

TEST_F(StepSequenceTest, StepsNestUpToTheMaximumStackDepth) {
  const std::uint32_t maximum = GetMaxStackDepth();
  // The check takes the nesting before the new level is added: at maximum - 1 there is room for
  // one more, at maximum there is none. Having no control does not lift the limit.
  EXPECT_EQ(CheckStackDepth(control_.Get(), maximum - 1), S_OK);
  EXPECT_TRUE(FAILED(CheckStackDepth(control_.Get(), maximum)));
  EXPECT_TRUE(FAILED(CheckStackDepth(nullptr, maximum)));

  // Each step that runs goes on to run children_, so kStepA contains itself and the recursion ends
  // at the stack limit.
  children_ = List({Entry(kStepA)});
  EXPECT_TRUE(FAILED(Run(children_)));
  EXPECT_EQ(calls_.size(), maximum) << "levels below the root frame";
  EXPECT_EQ(calls_.back().path_depth, maximum);
  EXPECT_TRUE(
      EventLogged("CheckStackDepth: too many steps on stack; maximum process steps on "
                  "stack: " +
                  std::to_string(maximum)));
  EXPECT_EQ(frame_->nesting, 0u) << "every level gave its count back";
}

TEST_F(StepSequenceTest, OnlyTheOutermostStepClearsTheObjectsToDelete) {
  // With nesting at 1 the frame acts as if it were inside a running step, so the entry has to
  // survive for the outermost list to clear.
  for (const std::uint32_t nesting : {0u, 1u}) {
    state_.SetEntryValue("sys_objectstodelete", Object(kThing));
    frame_->nesting = nesting;
    EXPECT_EQ(Run(Entry(kStepA)), S_OK);
    EXPECT_EQ(state_.TestEntry("sys_objectstodelete"), nesting != 0) << nesting;
  }
}

TEST_F(StepSequenceTest, AnEmptyStepRunsItsTextAsAnExpression) {
  // An entry with the id 0 has no step object. Its text is evaluated instead, with the frame's
  // object as juxobj.
  frame_->object = Object(kThing);
  EXPECT_EQ(Run(Entry(0, "BOOLEAN(juxobj.JUX.1.1.1.9914())")), S_OK);
  EXPECT_EQ(passes_, 1);
  EXPECT_TRUE(FAILED(Run(Entry(0, "1 / 0"))));
  EXPECT_TRUE(calls_.empty());
}

TEST_F(StepSequenceTest, TheKernelsClientActionClassRunsAsAClientAction) {
  // The two steps are compared with each other and not with fixed values: the kernel's class must
  // give the same result and the same errors as the client action step.
  std::vector<std::string> errors[2];
  HRESULT results[2];
  const ObjectId steps[] = {kClientActionStep, kKernelClientAction};
  for (int i = 0; i < 2; ++i) {
    // The journal keeps growing, so this marks where the errors of the coming run begin.
    const std::size_t before = ReportedErrors(journal_).size();
    results[i] = Run(Entry(steps[i]));
    const std::vector<std::string> all = ReportedErrors(journal_);
    errors[i].assign(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  }
  EXPECT_EQ(results[0], results[1]);
  EXPECT_EQ(errors[0], errors[1]);
  EXPECT_TRUE(calls_.empty()) << "no step method";
}

TEST_F(StepSequenceTest, OtherStepsRunTheirClassesStepMethodWithTheElevenParameters) {
  // The script overwrites parameter 1, the scope dictionary, with a plain 7 and parameter 8, the
  // continuation, with a stop. The frame must take over the stop and keep its dictionary.
  JuxLib::ActionRegistry::Get().Script(JuxId_StepMethod, [](JuxLib::ActionContext& call) {
    JuxLib::SetParameter(call.method, 1, JuxLib::CJuxObject(), JuxLib::CJuxInteger::FromInt64(7));
    return JuxLib::SetParameter(call.method, 8, JuxLib::CJuxObject(), Code(kLeaveStop));
  });
  control_->SetProfileObject(Object(kOtherThing));
  frame_->object = Object(kThing);
  frame_->scope_depth = 2;
  const JuxLib::CJuxAggregate entry = Entry(kStepA, "text");
  EXPECT_EQ(Run(List({entry, Entry(kStepB)})), S_OK);
  EXPECT_EQ(continuation_.ToInteger(), kLeaveStop);
  const std::vector<JuxLib::RecordedCall> recorded =
      JuxLib::ActionRegistry::Get().GetCalls(JuxId_StepMethod);
  ASSERT_EQ(recorded.size(), 1u);
  // Recorded arguments count from 0 while SetParameter counts from 1, so a[7] is parameter 8. It
  // still shows "to next" because the call is recorded with the values it had before the script
  // changed them.
  const std::vector<CJuxValue>& a = recorded[0].arguments;
  ASSERT_EQ(a.size(), 11u);
  EXPECT_TRUE(recorded[0].target == Object(kStepA));
  EXPECT_TRUE(a[0] == frame_->scope_dictionary);
  EXPECT_TRUE(a[1] == Object(kOtherThing));
  EXPECT_TRUE(a[2] == Object(kThing));
  EXPECT_TRUE(a[3] == Path({0}));
  EXPECT_TRUE(a[4] == state_);
  // The child's path depth, one more than the list's own depth of 0.
  EXPECT_EQ(a[5].ToInteger(), 1);
  EXPECT_EQ(a[6].ToInteger(), kStepExecute);
  EXPECT_EQ(a[7].ToInteger(), kLeaveToNext);
  // The step gets a list of just its own entry, not the two entries that were run.
  EXPECT_TRUE(a[8] == List({entry}));
  EXPECT_EQ(a[9].GetTag(), JuxLib::JuxTag::kInterface);
  EXPECT_EQ(a[10].ToInteger(), 2);
  EXPECT_TRUE(frame_->scope_dictionary.GetTag() == JuxLib::JuxTag::kDictionary)
      << "only the continuation comes back";
}

TEST_F(StepSequenceTest, TheIndexPathShowsItsDepth) {
  // Entries are padded to two digits. The dot stands before entry depth - 1 in place of the slash:
  // depth 2 puts it between 03 and 00. Depth 0 has no such entry, and at depth 1 it is the first,
  // so neither shows a dot.
  const struct {
    std::vector<std::int64_t> path;
    std::uint32_t depth;
    const char* text;
  } cases[] = {
      {{3, 0, 12}, 2, "03.00/12"}, {{3, 0, 12}, 0, "03/00/12"}, {{7}, 1, "07"}, {{}, 0, ""}};
  for (const auto& c : cases) EXPECT_EQ(IndexPathText(Path(c.path), c.depth), c.text) << c.text;
}

// The step trace, written to a file of the test's own.
class StepTraceTest : public StepSequenceTest {
 protected:
  void SetUp() override {
    StepSequenceTest::SetUp();
    trace_.emplace("steptrace.log");
  }
  // Takes down in the reverse order of SetUp: the trace ends before the fixture under it goes.
  void TearDown() override {
    trace_.reset();
    StepSequenceTest::TearDown();
  }

  std::vector<std::string> Lines() const { return trace_->Lines(); }

  // Optional so that tracing starts in SetUp and ends in TearDown, not with the fixture object's
  // own construction and destruction.
  std::optional<TraceFile> trace_;
};

TEST_F(StepTraceTest, EnterAndLeaveLinesNameTheStepAndItsPlace) {
  transaction_.OpenScope();
  // TraceEnter and TraceLeave are static and get all they print as arguments, so no step has to
  // run here.
  EngineStack::TraceEnter(Code(kStepExecute), state_, transaction_, Path({3, 0, 12}), 2, "IF",
                          "JUX.1.1.1.9932");
  for (const std::int64_t code :
       std::vector<std::int64_t>{kLeaveDetach, kLeaveStop, kLeaveReturn, kLeaveToNext, 9}) {
    EngineStack::TraceLeave(Code(code), state_, transaction_);
  }
  const std::vector<std::string> lines = Lines();
  using ::testing::HasSubstr;
  ASSERT_GE(lines.size(), 2u);
  // [02] is the path depth, and the text after the colon is the path as IndexPathText writes it.
  EXPECT_THAT(lines[0], HasSubstr("ENTER_EXECUTE C [02]:03.00/12 IF           JUX.1.1.1.9932"));
  EXPECT_THAT(lines[1], HasSubstr("parameters"));
  std::vector<std::string> leaves;
  for (const std::string& line : lines) {
    // Lines without a leave mark, such as the parameters, are passed over. Cutting at the mark
    // drops whatever the line starts with, so the rest can be compared exactly.
    const std::size_t at = line.find("LEAVE_");
    if (at != std::string::npos) leaves.push_back(line.substr(at));
  }
  EXPECT_EQ(leaves,
            (std::vector<std::string>{"LEAVE_DETACH  C", "LEAVE_STOP    C", "LEAVE_RETURN  C",
                                      "LEAVE_TONEXT  C", "LEAVE_???     C"}));
}

TEST_F(StepTraceTest, ATracedRequestTracesItsApplication) {
  StoreValues(kPlainApp, JuxId_steps, List({Entry(kStepA)}));
  CJuxValue continuation = Code(kLeaveToNext);
  EXPECT_EQ(frame_->ProcessApplicationStep(Object(kPlainApp), nullptr, CJuxValue(), continuation),
            S_OK)
      << ::testing::PrintToString(ReportedErrors(journal_));
  EXPECT_TRUE(Lines().empty()) << "the request does not trace";

  // The same call is made before and after this switch, so the lines that now appear are due to it
  // alone.
  control_->SetStepTrace(true);
  EXPECT_EQ(frame_->ProcessApplicationStep(Object(kPlainApp), nullptr, CJuxValue(), continuation),
            S_OK);
  const std::vector<std::string> lines = Lines();
  using ::testing::HasSubstr;
  ASSERT_FALSE(lines.empty());
  EXPECT_THAT(lines.front(), HasSubstr("ENTER_EXECUTE [00]: APPLICATION"));
  EXPECT_THAT(lines, ::testing::Contains(HasSubstr("LEAVE_TONEXT ")));
}

}  // namespace

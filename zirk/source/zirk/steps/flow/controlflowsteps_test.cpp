// The control-flow steps on a small model: steps are entries of step lists
// whose step is a call step (a step-language statement), a raise step, or a
// probe: an object of a class of its own, whose kernel step method the test
// scripts to record what it was handed and to answer as the case asks.
#include "h/juxrefs.h"
#include "juxlib/method.h"
#include "juxlib/result.h"
#include "steps/stack/engstack.h"
#include "steps/testing/steptest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;

// Runs the handlers on a real frame and watches them through the probe. Each probe call is
// appended to probes_ and takes its answer from the same position of probe_answers_, so a test
// scripts the calls in the order in which the steps reach the probe. Effects of plain statements
// are read back from the run's variables with Variable.
class ControlFlowTest : public StepTest {
 protected:
  static constexpr ObjectId kProbeClass = JuxLib::MakeId(1, 9960);
  static constexpr ObjectId kProbe = JuxLib::MakeId(1, 9961);
  static constexpr ObjectId kIf = JuxLib::MakeId(1, 9962);
  static constexpr ObjectId kWhile = JuxLib::MakeId(1, 9963);
  static constexpr ObjectId kTry = JuxLib::MakeId(1, 9964);
  static constexpr ObjectId kCatcher = JuxLib::MakeId(1, 9965);
  // The aggregate types of step entries and of branches and loops.
  static constexpr ObjectId kEntryType = JuxLib::MakeId(1, 9966);
  static constexpr ObjectId kBranchAggregate = JuxLib::MakeId(1, 9967);

  // What the probe saw on one call.
  struct ProbeCall {
    // One index for each enclosing level, outermost first, with the probe's own position in its
    // list last.
    std::vector<std::int64_t> path;
    std::int64_t enter_kind = 0;
    // "sys_errornumber" of the run's variables at the call.
    CJuxValue error_number;
  };

  void SetUp() override {
    StepTest::SetUp();
    JuxLib::ModelBuilder b;
    b.Class(kProbeClass, "Probe", {JuxLib::Meta::kObject}, {});
    b.Object(kProbe, kProbeClass, "probe");
    b.Object(kIf, JuxId_IfStep, "ifstep");
    b.Object(kWhile, JuxId_WhileStep, "whilestep");
    b.Object(kTry, JuxId_TryStep, "trystep");
    b.Object(kCatcher, JuxId_TransactionStep, "transactionstep");
    b.AggregateType(kEntryType, "TestStepEntry", {JuxId_stepobject, JuxId_steptext});
    b.AggregateType(kBranchAggregate, "TestBranch",
                    {JuxId_conditiontext, JuxId_conditionarguments, JuxId_steps});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // The script captures the fixture, so the kernel's call of the step method lands in this
    // test's probes_.
    JuxLib::ActionRegistry::Get().Script(
        JuxId_StepMethod, [this](JuxLib::ActionContext& call) { return Probe(call); });
    // Tests start as a fresh execution; Resume switches the frame to attaching.
    frame_->enter_kind = Kind(kStepExecute);
  }

  // Records the path (parameter 4), the enter kind (parameter 7) and the error number, then
  // answers through the continuation in parameter 8 and the result.
  HRESULT Probe(JuxLib::ActionContext& call) {
    ProbeCall seen;
    const CJuxValue path = JuxLib::GetParameter(call.method, 4);
    for (std::uint32_t i = 0; i < path.GetValueCount(); ++i) {
      seen.path.push_back(JuxLib::CJuxValueArray::GetData(path)[i].ToInteger());
    }
    seen.enter_kind = JuxLib::GetParameterValue(call.method, 7).ToInteger();
    // Read during the call, because a try step empties the variable once its catch steps have
    // succeeded.
    seen.error_number = state_.GetEntryValue("sys_errornumber");
    // Taken before the push, so that the first call pairs with answer 0.
    const std::size_t index = probes_.size();
    probes_.push_back(seen);
    // Past the scripted answers parameter 8 is left as the caller set it: with one answer, the
    // second call already gets the default.
    if (index < probe_answers_.size()) {
      const auto& [continuation, result] = probe_answers_[index];
      JuxLib::SetParameter(call.method, 8, JuxLib::CJuxObject(), Kind(continuation));
      return result;
    }
    return S_OK;
  }

  static CJuxValue Kind(std::int64_t kind) { return JuxLib::CJuxEnum::FromInt64(kind); }

  // A step entry: `step` with `text`.
  static CJuxAggregate Entry(ObjectId step, const char* text = nullptr) {
    CJuxAggregate entry = CJuxAggregate::Create(Object(kEntryType));
    // A zero step or a null text leaves its attribute unset instead of storing an empty value.
    if (step != 0) entry.SetAttributeValue(Object(JuxId_stepobject), Object(step));
    if (text != nullptr) {
      entry.SetAttributeValue(Object(JuxId_steptext), JuxLib::CJuxString::FromCStr(text));
    }
    return entry;
  }
  static CJuxAggregate Statement(const char* text) { return Entry(JuxId_CallStep, text); }

  // A branch (or loop) aggregate of `condition` and `steps`.
  static CJuxAggregate Branch(const char* condition, const std::vector<CJuxValue>& steps) {
    // The condition arguments stay unset, so conditions here work on the run's variables and
    // literals alone.
    CJuxAggregate branch = CJuxAggregate::Create(Object(kBranchAggregate));
    branch.SetAttributeValue(Object(JuxId_conditiontext), JuxLib::CJuxString::FromCStr(condition));
    branch.SetAttribute(Object(JuxId_steps), List(steps));
    return branch;
  }

  // Sets the frame as a resumed request would find it. The path depth is not touched, so the
  // handler reads its own index from the first entry unless the test moves the depth.
  void Resume(const std::vector<std::int64_t>& path) {
    frame_->enter_kind = Kind(kStepAttach);
    frame_->index_path = Path(path);
  }

  std::int64_t Variable(const char* name) { return state_.GetEntryValue(name).ToInteger(); }

  std::vector<ProbeCall> probes_;
  // The continuation and result of the probe's calls, in turn; TONEXT and
  // S_OK after them.
  std::vector<std::pair<std::int64_t, HRESULT>> probe_answers_;
  CJuxValue continuation_ = Kind(kLeaveToNext);
};

// ---- IF

class IfStepTest : public ControlFlowTest {
 protected:
  // The second and third conditions overlap on purpose: x = 2 satisfies both, which makes the
  // order of the branches visible.
  void SetUp() override {
    ControlFlowTest::SetUp();
    StoreValues(kIf, JuxId_ifbranches,
                List({Branch("x == 1", {Statement("taken = 1")}),
                      Branch("x == 2", {Statement("taken = 2"), Entry(kProbe)}),
                      Branch("x >= 2", {Statement("taken = 3")})}));
    StoreValues(kIf, JuxId_elsesteps, List({Statement("taken = 9")}));
  }
};

TEST_F(IfStepTest, TheFirstTrueConditionChoosesAndIsRecorded) {
  const struct {
    const char* x;
    std::int64_t taken;
  } cases[] = {{"1", 1}, {"2", 2}, {"5", 3}, {"0", 9}};
  // With x = 2 the answer 2 shows that the search stops at the first match, as the third branch
  // would have set 3. With x = 5 only the third condition holds, and with x = 0 none does, which
  // leaves the else steps and 9.
  for (const auto& c : cases) {
    state_.SetEntryValue("x", JuxLib::CJuxInteger::FromInt64(std::atoi(c.x)));
    EXPECT_EQ(frame_->ProcessIfStep(Object(kIf), continuation_), S_OK) << c.x;
    EXPECT_EQ(Variable("taken"), c.taken) << c.x;
  }
  // Branch 2 ran its probe as its second step: the path records 2 at the
  // IF's depth and the step's index below it.
  ASSERT_EQ(probes_.size(), 1u);
  // Branches count from 1 in the path and steps from 0, so {2, 1} is the second step of the second
  // branch.
  EXPECT_EQ(probes_[0].path, (std::vector<std::int64_t>{2, 1}));
}

TEST_F(IfStepTest, AStepOfAClassDerivedFromAStepClassRunsAsThatClass) {
  constexpr ObjectId kDerivedClass = JuxLib::MakeId(1, 9968);
  constexpr ObjectId kDerived = JuxLib::MakeId(1, 9969);
  JuxLib::ModelBuilder b;
  b.Class(kDerivedClass, "DerivedIfStep", {JuxId_IfStep}, {});
  b.Object(kDerived, kDerivedClass, "derivedif");
  ASSERT_TRUE(b.Commit()) << b.GetError();
  StoreValues(kDerived, JuxId_ifbranches, List({Branch("1 == 1", {Statement("taken = 5")})}));
  // Goes through Process and not ProcessIfStep, since finding the handler from the step's class is
  // what is tested here.
  EXPECT_EQ(frame_->Process(Object(kDerived), CJuxValue(), continuation_), S_OK);
  EXPECT_EQ(Variable("taken"), 5);
}

TEST_F(IfStepTest, AResumedIfRunsTheRecordedBranchWithoutConditions) {
  // With x = 1 an evaluated condition would pick the first branch; only the recorded index leads
  // to the probe in the second.
  state_.SetEntryValue("x", JuxLib::CJuxInteger::FromInt64(1));
  Resume({2, 1});
  EXPECT_EQ(frame_->ProcessIfStep(Object(kIf), continuation_), S_OK);
  ASSERT_EQ(probes_.size(), 1u);
  EXPECT_EQ(probes_[0].enter_kind, kStepAttach);
  // Neither "taken = 1" nor "taken = 2" ran, so the variable was never set and reads as 0.
  EXPECT_EQ(Variable("taken"), 0) << "the resumed list starts at the probe";
}

TEST_F(IfStepTest, AConditionThatFailsCountsAsFalse) {
  // The unknown function makes the first evaluation fail. The handler passes on to the next branch
  // and the step still succeeds.
  StoreValues(kIf, JuxId_ifbranches,
              List({Branch("nosuchfunction(1)", {Statement("taken = 1")}),
                    Branch("1", {Statement("taken = 2")})}));
  EXPECT_EQ(frame_->ProcessIfStep(Object(kIf), continuation_), S_OK);
  EXPECT_EQ(Variable("taken"), 2);
}

// Index 4 is one past the three branches, while the empty path has no entry even at depth 0; each
// gives its own detail text.
TEST_F(IfStepTest, AResumedIndexBeyondTheBranchesIsRefused) {
  const struct {
    std::vector<std::int64_t> path;
    const char* message;
  } cases[] = {
      {{4, 0}, "attach if step index is invalid: index 4, count 3"},
      {{}, "attach if step index is invalid: pathdepth 0, count 0"},
  };
  for (const auto& c : cases) {
    Resume(c.path);
    EXPECT_TRUE(FAILED(frame_->ProcessIfStep(Object(kIf), continuation_)));
    EXPECT_EQ(LastError(journal_), c.message);
  }
}

// ---- WHILE

class WhileStepTest : public ControlFlowTest {
 protected:
  void Loop(const char* condition, const std::vector<CJuxValue>& body) {
    StoreValues(kWhile, JuxId_loopdefinition, Branch(condition, body));
  }
};

TEST_F(WhileStepTest, AFalseConditionRunsNothing) {
  // The condition is tested ahead of the first pass, so the probe in the body is never reached.
  Loop("0", {Entry(kProbe)});
  EXPECT_EQ(frame_->ProcessWhileStep(Object(kWhile), continuation_), S_OK);
  EXPECT_TRUE(probes_.empty());
}

TEST_F(WhileStepTest, ADetachingBodyEndsTheLoopAndIsResumedBeforeTheCondition) {
  // The first pass raises n from 0 to 1, and the probe then detaches before the condition is
  // tested again.
  Loop("n < 2", {Statement("n = n + 1"), Entry(kProbe)});
  state_.SetEntryValue("n", JuxLib::CJuxInteger::FromInt64(0));
  probe_answers_ = {{kLeaveDetach, S_OK}};
  EXPECT_EQ(frame_->ProcessWhileStep(Object(kWhile), continuation_), S_OK);
  EXPECT_EQ(continuation_.ToInteger(), kLeaveDetach);
  EXPECT_EQ(Variable("n"), 1);
  ASSERT_EQ(probes_.size(), 1u);
  // The path holds just the probe's position in the body: a loop adds no index of its own.
  EXPECT_EQ(probes_[0].path, (std::vector<std::int64_t>{1}));

  // The resumed pass starts at the probe, so n stays 1. The condition 1 < 2 then holds, a full
  // pass raises n to 2 and calls the probe a third time, and 2 < 2 ends the loop.
  Resume(probes_[0].path);
  // The continuation still holds the detach of the first run.
  continuation_ = Kind(kLeaveToNext);
  EXPECT_EQ(frame_->ProcessWhileStep(Object(kWhile), continuation_), S_OK);
  EXPECT_EQ(continuation_.ToInteger(), kLeaveToNext);
  EXPECT_EQ(Variable("n"), 2);
  ASSERT_EQ(probes_.size(), 3u);
  EXPECT_EQ(probes_[1].enter_kind, kStepAttach);
  // Only the step that is resumed is attached; the pass after it executes its steps afresh.
  EXPECT_EQ(probes_[2].enter_kind, kStepExecute);
}

TEST_F(WhileStepTest, AnEmptyLoopThatNeverEndsMeetsTheStepLimit) {
  // With no body there are no steps to count, so the limit can be met only if each pass of the
  // loop counts by itself.
  Loop("1", {});
  control_->SetStepLimit(50);
  const HRESULT result = frame_->ProcessWhileStep(Object(kWhile), continuation_);
  EXPECT_TRUE(FAILED(result));
  const std::vector<std::string> errors = ReportedErrors(journal_);
  // Searches all reported errors, as the limit's message need not be the last one, and compares
  // only its beginning.
  EXPECT_NE(std::find_if(errors.begin(), errors.end(),
                         [](const std::string& text) {
                           return text.starts_with("AddStepWithLimit: too many steps per request");
                         }),
            errors.end());
  EXPECT_FALSE(event_log_.Records().empty()) << "event 106";
  // The counter stands at the limit itself: the refused step is not added.
  EXPECT_EQ(control_->StepCounter(), 50u);
}

// ---- TRY and TRANSACTION

class TryStepTest : public ControlFlowTest {
 protected:
  void SetUp() override {
    ControlFlowTest::SetUp();
    // Both steps get the same lists. The probe comes second among the protected steps and first
    // among the catch steps, so a failing first call is followed by a second one from the catch
    // list.
    for (const ObjectId step : {kTry, kCatcher}) {
      StoreValues(step, JuxId_steps, List({Statement("tried = 1"), Entry(kProbe)}));
      StoreValues(step, JuxId_catchsteps, List({Entry(kProbe), Statement("caught = 1")}));
    }
  }

  static HRESULT Failure(ObjectId error) {
    return JuxLib::CJuxResult().SetError(Object(error), "x");
  }
};

TEST_F(TryStepTest, TheCatchStepsSeeTheFailureWhichIsClearedAfterThem) {
  const HRESULT failure = Failure(JuxId_ErrGhostObject);
  probe_answers_ = {{kLeaveToNext, failure}};
  EXPECT_EQ(frame_->ProcessTryStep(Object(kTry), TryMode::kTry, continuation_), S_OK);
  EXPECT_EQ(Variable("caught"), 1);
  ASSERT_EQ(probes_.size(), 2u);
  // Index 1 stands for the catch steps and 0 for the probe's place in them.
  EXPECT_EQ(probes_[1].path, (std::vector<std::int64_t>{1, 0}));
  EXPECT_EQ(probes_[1].error_number.ToInteger(), failure);
  for (const char* name :
       {"sys_errornumber", "sys_errorstring", "sys_errorobject", "sys_errorcaption"}) {
    // Clearing keeps the entries in the dictionary but leaves them without values, so both the
    // entry and its count are checked.
    EXPECT_TRUE(state_.TestEntry(name)) << name;
    EXPECT_EQ(state_.GetEntryValueCount(name), 0u) << name;
  }
}

TEST_F(TryStepTest, FailingCatchStepsKeepTheVariablesAndFail) {
  // The second answer fails the probe inside the catch steps; the error variables then keep their
  // values for whoever handles the new failure.
  probe_answers_ = {{kLeaveToNext, Failure(JuxId_ErrGhostObject)},
                    {kLeaveToNext, Failure(JuxId_ErrTooManyObjects)}};
  EXPECT_TRUE(FAILED(frame_->ProcessTryStep(Object(kTry), TryMode::kTry, continuation_)));
  EXPECT_EQ(state_.GetEntryValueCount("sys_errornumber"), 1u);
}

TEST_F(TryStepTest, AResumedTryWithAnIndexAboveOneIsRefused) {
  // A try step has two lists, so 1 is the highest index it can resume with.
  Resume({2, 0});
  EXPECT_TRUE(FAILED(frame_->ProcessTryStep(Object(kTry), TryMode::kTry, continuation_)));
  EXPECT_EQ(LastError(journal_), "attach try step index is invalid: index 2, count 0");
  Resume({});
  EXPECT_TRUE(FAILED(frame_->ProcessTryStep(Object(kTry), TryMode::kTry, continuation_)));
  EXPECT_EQ(LastError(journal_), "attach try step index is invalid: pathdepth 0, count 0");
}

TEST_F(TryStepTest, TheEndOfTheApplicationIsCaughtOnlyWithTheCatchAllFlag) {
  const struct {
    TryMode mode;
    bool catch_all;
    bool succeeds;
    // Without the flag a try hands the end of the application on, while a transaction succeeds but
    // skips its catch steps. With the flag both run them and succeed.
    bool caught;
  } cases[] = {
      {TryMode::kTry, false, false, false},
      {TryMode::kTransaction, false, true, false},
      {TryMode::kTry, true, true, true},
      {TryMode::kTransaction, true, true, true},
  };
  for (const auto& c : cases) {
    const ObjectId step = c.mode == TryMode::kTry ? kTry : kCatcher;
    StoreValues(step, JuxId_catchall, JuxLib::CJuxBoolean::FromBool(c.catch_all));
    // Answers are picked by the number of recorded calls, so without this the later rounds would
    // get the default instead of the failure.
    probes_.clear();
    probe_answers_ = {{kLeaveToNext, Failure(JuxId_ErrEndOfApplication)}};
    // The fourth round would otherwise find the 1 that the third left behind.
    state_.SetEntryValue("caught", JuxLib::CJuxInteger::FromInt64(0));
    const HRESULT result = frame_->ProcessTryStep(Object(step), c.mode, continuation_);
    EXPECT_EQ(SUCCEEDED(result), c.succeeds) << c.catch_all;
    EXPECT_EQ(Variable("caught"), c.caught ? 1 : 0) << c.catch_all;
    if (!c.succeeds) {
      EXPECT_TRUE(JuxLib::CJuxResult::GetError(result) == Object(JuxId_ErrEndOfApplication));
    }
  }
}

TEST_F(TryStepTest, ATransactionCommitsItsScopeAndRollsItBackOnFailure) {
  // The protected steps change an object in the transaction's scope.
  StoreValues(
      kCatcher, JuxId_steps,
      List({Entry(JuxId_AttributeStep, "thing.templatebranch = 'changed'"), Entry(kProbe)}));
  state_.SetEntryValue("thing", Object(kThing));
  // Reads through the request's transaction, where a change made in the step's own scope shows
  // only after its commit.
  const auto branch = [this] {
    return std::string(
        Object(kThing).GetStr(transaction_, Object(JuxId_templatebranch)).GetChars());
  };
  // The probe fails after the attribute has been changed. The step answers S_OK all the same, so
  // only the attribute's value tells that the change was dropped.
  probe_answers_ = {{kLeaveToNext, Failure(JuxId_ErrEndOfApplication)}};
  EXPECT_EQ(frame_->ProcessTryStep(Object(kCatcher), TryMode::kTransaction, continuation_), S_OK);
  EXPECT_EQ(branch(), "") << "rolled back";

  probe_answers_.clear();
  probes_.clear();
  EXPECT_EQ(frame_->ProcessTryStep(Object(kCatcher), TryMode::kTransaction, continuation_), S_OK);
  EXPECT_EQ(branch(), "changed") << "committed into the request's transaction";
}

// ---- AJAX script and client action

TEST_F(ControlFlowTest, AClientStepAtThePathsEndCutsNothingAndKeepsItsResult) {
  // One entry at depth 1: count and depth agree, so there is nothing to cut.
  frame_->index_path = Path({3});
  frame_->path_depth = 1;
  // No script: the operation does nothing and the step succeeds.
  EXPECT_EQ(frame_->ProcessAjaxScript(Object(kThing), continuation_), S_OK);
  // A failing client action is traced, the step still succeeds.
  JuxLib::ActionRegistry::Get().Script(JuxId_EncodeClientText, [](JuxLib::ActionContext&) {
    return JuxLib::CJuxResult().SetError(Object(JuxId_ErrGhostObject));
  });
  EXPECT_EQ(frame_->ProcessClientAction(Object(kThing), continuation_), S_OK);
  EXPECT_NE(LastError(journal_), "");

  // Depth 2 asks for more entries than the path has, which fails the step before its script
  // matters.
  frame_->path_depth = 2;
  EXPECT_TRUE(FAILED(frame_->ProcessAjaxScript(Object(kThing), continuation_)));
  const std::vector<std::string> errors = ReportedErrors(journal_);
  EXPECT_NE(std::find(errors.begin(), errors.end(),
                      "Cannot trunc inconsistenten index: count 1 pathdepth 2"),
            errors.end());
}

}  // namespace

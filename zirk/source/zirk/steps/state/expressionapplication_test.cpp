#include "steps/state/expressionapplication.h"

#include "generation/testing/recordingregistry.h"
#include "h/juxrefs.h"
#include "juxlib/expression.h"
#include "juxlib/juxruntime.h"
#include "steps/testing/steptest.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;

// Each pass of the expression calls kPassAction on the application's
// context object; the tests script what a pass does to the state.
constexpr const char* kExpression = "BOOLEAN(juxobj.JUX.1.1.1.9914())";
constexpr const char* kStateKey = "zirkexpr_statedictionary";
// The caller's leave code before a run.
constexpr std::int64_t kUntouched = 99;

class ExpressionApplicationTest : public StepTest {
 protected:
  // A view step's page is written through the recording page control.
  static void SetUpTestSuite() { UseWritingRecordingControls(); }

  void SetUp() override {
    StepTest::SetUp();
    variables_ = NewDictionary();
    variables_.SetEntryValue("mosk_object", Object(kThing));
    frame_->index_path = List({JuxLib::CJuxInteger::FromInt64(0)});
    // The object whose view the view steps show.
    frame_->object = Object(kThing);
    // The run's dictionary is the one its expressions keep their states in.
    frame_->global_dictionary = steps_;
  }

  HRESULT Run(const char* text, StepMode mode) {
    const JuxLib::CJuxExpression expression =
        JuxLib::CJuxRuntime::Parse(text, JuxLib::kParseCompile);
    leave_ = JuxLib::CJuxInteger::FromInt64(kUntouched);
    return EvaluateStepExpression(*frame_, expression, steps_, variables_, frame_->index_path, 1,
                                  JuxLib::CJuxEnum::FromInt64(mode), leave_);
  }

  void Pass(int pass) override {
    if (script_) script_(pass);
  }

  // The dictionary the running expression sees as its global scope, as its
  // frame shows it, and the state dictionary in it.
  CJuxDictionary Seen() const {
    return CJuxDictionary::FromValue(current_->current_global_dictionary);
  }
  CJuxDictionary SeenState() const { return CJuxDictionary::FromValue(Seen().GetEntry(kStateKey)); }
  // A new state dictionary for the running expression.
  CJuxDictionary NewState() const {
    CJuxDictionary state = NewDictionary();
    Seen().SetEntry(kStateKey, List({state}));
    return state;
  }
  // The state kept in the step dictionary for path depth `depth`.
  CJuxDictionary Saved(int depth = 1) const {
    return CJuxDictionary::FromValue(steps_.GetEntry((kStateKey + std::to_string(depth)).c_str()));
  }

  CJuxDictionary variables_;
  CJuxValue leave_;
  std::function<void(int)> script_;
};

TEST_F(ExpressionApplicationTest, AnExpressionWithoutStateRunsOnce) {
  EXPECT_EQ(Run(kExpression, kStepExecute), S_OK);
  EXPECT_EQ(passes_, 1);
  EXPECT_FALSE(steps_.TestEntry("zirkexpr_statedictionary1"));
  EXPECT_EQ(leave_.ToInteger(), kUntouched);
  EXPECT_EQ(current_, frame_.get());
  EXPECT_TRUE(JuxLib::IsNullValue(frame_->current_global_dictionary)) << "cleared after the pass";
}

TEST_F(ExpressionApplicationTest, AViewDetachesAndResumesOnTheNextRequest) {
  std::string attached;
  script_ = [&](int pass) {
    if (pass == 0) {
      CJuxDictionary state = NewState();
      state.SetEntryValue("zirkexpr_zirkstepobject", Object(kView));
      state.SetEntryValue("zirkexpr_detachstring", CJuxString::FromCStr("mark"));
      return;
    }
    attached = CJuxString::GetChars(SeenState().GetEntry("zirkexpr_attachstring"));
    Seen().ClearEntry(kStateKey);
  };
  EXPECT_EQ(Run(kExpression, kStepExecute), S_OK);
  EXPECT_EQ(leave_.ToInteger(), kLeaveDetach);
  EXPECT_EQ(CJuxString::GetChars(Saved().GetEntry("zirkexpr_attachstring")), std::string("mark"));
  EXPECT_FALSE(Saved().TestEntry("zirkexpr_detachstring"));
  EXPECT_EQ(frame_->index_path.GetValueCount(), 1u) << "the caller's path is not changed";

  EXPECT_EQ(Run(kExpression, kStepAttach), S_OK);
  EXPECT_EQ(passes_, 2) << "the attach resumes the view without evaluating";
  EXPECT_EQ(attached, "mark");
  EXPECT_EQ(leave_.ToInteger(), kUntouched);
  EXPECT_FALSE(steps_.TestEntry("zirkexpr_statedictionary1"));
}

TEST_F(ExpressionApplicationTest, AFailedSubStepIsSeenByExactlyOnePass) {
  std::vector<std::int64_t> thrown;
  script_ = [&](int pass) {
    thrown.push_back(SeenState().GetEntry("zirkexpr_throwexception").ToInteger());
    CJuxDictionary state = pass == 0 ? NewState() : SeenState();
    if (pass == 0) {
      state.SetEntryValue("zirkexpr_zirkobject", Object(kThing));
      state.SetEntryValue("zirkexpr_zirkappact", Object(kCallAction));
    } else {
      state.SetEntryValue("zirkexpr_zirkstepobject", Object(kView));
    }
  };
  call_result_ = E_ACCESSDENIED;
  EXPECT_EQ(Run(kExpression, kStepExecute), S_OK);
  EXPECT_EQ(thrown, (std::vector<std::int64_t>{0, E_ACCESSDENIED}));
  EXPECT_EQ(leave_.ToInteger(), kLeaveDetach);
  EXPECT_FALSE(Saved().TestEntry("zirkexpr_throwexception"));
}

TEST_F(ExpressionApplicationTest, ABindingFailureOfASubApplicationIsCarriedToo) {
  std::int64_t thrown = 0;
  script_ = [&](int pass) {
    if (pass == 1) {
      thrown = SeenState().GetEntry("zirkexpr_throwexception").ToInteger();
      Seen().ClearEntry(kStateKey);
      return;
    }
    CJuxDictionary arguments = NewDictionary();
    arguments.SetEntryValue("1&", CJuxString::FromCStr("no reference"));
    CJuxDictionary state = NewState();
    state.SetEntryValue("zirkexpr_zirkstepobject", Object(kApp));
    state.SetEntryValue("zirkexpr_zirkarguments", arguments);
  };
  EXPECT_EQ(Run(kExpression, kStepExecute), S_OK);
  EXPECT_EQ(passes_, 2);
  EXPECT_LT(thrown, 0);
  EXPECT_THAT(ReportedErrors(journal_),
              ::testing::Contains("Unsupported call by reference in argument no reference"));
}

TEST_F(ExpressionApplicationTest, ParseAndEvaluationFailuresEndTheRun) {
  struct Case {
    const char* text;
    bool logged;  // event 107 in the kernel event log
    bool kept;    // the state shown to the expression stays saved
  };
  const Case cases[] = {{"1 +", false, false}, {"1 / 0", true, true}};
  for (const Case& c : cases) {
    steps_.SetEntryValue("zirkexpr_statedictionary1", NewDictionary());
    EXPECT_TRUE(FAILED(Run(c.text, kStepExecute))) << c.text;
    EXPECT_EQ(steps_.TestEntry("zirkexpr_statedictionary1"), c.kept) << c.text;
    bool logged = false;
    for (const nlohmann::json& record : event_log_.Records()) {
      logged |= record["id"] == 107 && record["message"] == "Error evaluating expression";
    }
    EXPECT_EQ(logged, c.logged) << c.text;
  }
}

TEST_F(ExpressionApplicationTest, TheStepCounterFailsBeforeAnyEvaluation) {
  control_->StepCounter() = control_->GetStepLimit();
  EXPECT_TRUE(FAILED(Run(kExpression, kStepExecute)));
  EXPECT_EQ(passes_, 0);
  EXPECT_NE(LastError(journal_).find("too many steps per request"), std::string::npos);
}

TEST_F(ExpressionApplicationTest, AStepObjectThatRunsNothingLoopsUntilTheStepLimit) {
  script_ = [&](int) { NewState().SetEntryValue("zirkexpr_zirkstepobject", Object(kThing)); };
  control_->SetStepLimit(5);
  EXPECT_TRUE(FAILED(Run(kExpression, kStepExecute)));
  EXPECT_EQ(passes_, 5);
}

TEST_F(ExpressionApplicationTest, NestedExpressionApplicationsKeepTheirStatesApart) {
  StoreValues(kPlainApp, JuxId_bodyexpression, CJuxString::FromCStr(kExpression));
  script_ = [&](int pass) {
    CJuxDictionary state = NewState();
    state.SetEntryValue("level", JuxLib::CJuxInteger::FromInt64(pass + 1));
    if (pass == 0) {
      state.SetEntryValue("zirkexpr_zirkstepobject", Object(kPlainApp));
      state.SetEntryValue("zirkexpr_zirkarguments", NewDictionary());
    } else {
      state.SetEntryValue("zirkexpr_zirkstepobject", Object(kView));
    }
  };
  EXPECT_EQ(Run(kExpression, kStepExecute), S_OK);
  EXPECT_EQ(leave_.ToInteger(), kLeaveDetach);
  EXPECT_EQ(Saved(1).GetEntry("level").ToInteger(), 1);
  EXPECT_EQ(Saved(2).GetEntry("level").ToInteger(), 2);
}

}  // namespace

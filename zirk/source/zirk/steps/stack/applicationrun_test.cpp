/*
 * Runs applications through an engine frame and checks what each run leaves behind. The fixture
 * gives the application two steps, scripts the notification action to succeed and gives the frame
 * a scope dictionary that names the context object. A test then changes the model, the answers or
 * the frame before it starts the run, because the run reads them as it goes. Afterwards it
 * compares the steps that ran, the recorded notifications, the continuation and the scopes kept in
 * the session state.
 */
#include "h/juxrefs.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/result.h"
#include "steps/stack/engstack.h"
#include "steps/testing/steplisttest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

// kPlainApp runs the steps A and B for its context object kOtherThing,
// which hears of the start and the end.
class ApplicationRunTest : public StepListTest {
 protected:
  void SetUp() override {
    StepListTest::SetUp();
    StoreValues(kPlainApp, JuxId_steps, List({Entry(kStepA), Entry(kStepB)}));
    // The scripted action does nothing but succeed; the registry records its calls, and
    // Notifications() reads them back.
    JuxLib::ActionRegistry::Get().Script(JuxId_NotifyApplication,
                                         [](JuxLib::ActionContext&) { return S_OK; });
    frame_->scope_dictionary = NewDictionary();
    CJuxDictionary::FromValue(frame_->scope_dictionary)
        .SetEntryValue("sys_object", Object(kOtherThing));
  }

  // The continuation goes in through the member continuation_, so a test can read afterwards what
  // the run wrote there.
  HRESULT RunApplication(std::int64_t continuation = kLeaveToNext) {
    continuation_ = Code(continuation);
    return frame_->ProcessApplicationStep(Object(kPlainApp), nullptr, CJuxValue(), continuation_);
  }

  // The notifications: the number of arguments of each, and the outcome of
  // an end notification.
  static std::vector<std::size_t> Notifications() {
    std::vector<std::size_t> counts;
    for (const JuxLib::RecordedCall& call :
         JuxLib::ActionRegistry::Get().GetCalls(JuxId_NotifyApplication)) {
      EXPECT_TRUE(call.target == Object(kOtherThing));
      EXPECT_TRUE(call.arguments[0] == Object(kPlainApp));
      // A start passes the application alone and an end adds a true flag, so the argument count
      // tells them apart: {1, 2} is a start followed by an end.
      if (call.arguments.size() == 2) {
        EXPECT_TRUE(call.arguments[1].GetBooleanOr(false));
      }
      counts.push_back(call.arguments.size());
    }
    return counts;
  }

  // Reads the scope from the session state, not from the frame, so it shows what outlives the run.
  // The depth counts from zero: Scope(0) is the outermost entry.
  CJuxDictionary Scope(std::uint32_t depth) const {
    const CJuxValue scopes = state_.GetEntry("sys_scopes");
    return CJuxDictionary::FromValue(JuxLib::CJuxValueArray::GetData(scopes)[depth]);
  }
};

TEST_F(ApplicationRunTest, AnApplicationStepRunsItsStepsInAScopeOfItsOwn) {
  EXPECT_EQ(RunApplication(), S_OK);
  EXPECT_EQ(Ran(), (std::vector<ObjectId>{kStepA, kStepB}));
  EXPECT_EQ(calls_[0].path_depth, 1);
  EXPECT_EQ(state_.GetEntryValueCount("sys_scopes"), 1u);
  EXPECT_EQ(frame_->scope_depth, 1u);
  EXPECT_EQ(Notifications(), (std::vector<std::size_t>{1, 2})) << "start, then end";
  EXPECT_TRUE(JuxLib::IsNullValue(frame_->current_application)) << "only while it runs";
}

TEST_F(ApplicationRunTest, TheRequestKeepsTheSettingOfTheLastApplicationThatHadOne) {
  StoreValues(kReferringApp, JuxId_applicationsetting, JuxLib::CJuxEnum::FromInt64(2));
  // Each run in turn; an application without a setting leaves the kept one.
  const struct {
    ObjectId application;
    // The third run is the telling one: the plain application has no setting, so the 2 from the
    // run before must still be there.
    std::int64_t kept;  // 0: none yet
  } runs[] = {{kPlainApp, 0}, {kReferringApp, 2}, {kPlainApp, 2}};
  for (const auto& run : runs) {
    continuation_ = Code(kLeaveToNext);
    frame_->ProcessApplicationStep(Object(run.application), nullptr, CJuxValue(), continuation_);
    const CJuxValue kept = control_->ApplicationSetting();
    EXPECT_EQ(JuxLib::HasValue(kept) ? kept.ToInteger() : 0, run.kept) << run.application;
  }
  // A control that was only default-constructed has no request to keep the setting in, and the
  // call answers with E_POINTER.
  APPControl unbound;
  EXPECT_EQ(unbound.KeepApplicationEnumeration(transaction_, Object(kReferringApp)), E_POINTER);
}

TEST_F(ApplicationRunTest, AnApplicationWithoutABodyOnlyNotifies) {
  StoreValues(kPlainApp, JuxId_steps, JuxLib::CJuxValueArray());
  EXPECT_EQ(RunApplication(), S_OK);
  EXPECT_TRUE(calls_.empty());
  EXPECT_EQ(Notifications(), (std::vector<std::size_t>{1, 2}));
}

TEST_F(ApplicationRunTest, AComponentWithoutAStatusLeavesNoErrorToExplainALaterFailure) {
  constexpr ObjectId kPlainComponentClass = JuxLib::MakeId(1, 9975);
  constexpr ObjectId kPlainComponent = JuxLib::MakeId(1, 9976);
  JuxLib::ModelBuilder b;
  b.Class(kPlainComponentClass, "PlainComponent", {});
  b.Object(kPlainComponent, kPlainComponentClass, "plaincomponent");
  b.Set(kPlainApp, JuxId_objcomponent, List({Object(kPlainComponent)}));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  // Cleared after the commit, so an error found below can only come from the run itself.
  JuxLib::CJuxResult::ClearError();

  EXPECT_EQ(RunApplication(), S_OK);
  EXPECT_EQ(Ran(), (std::vector<ObjectId>{kStepA, kStepB}));
  EXPECT_FALSE(JuxLib::HasValue(JuxLib::CJuxResult::GetError(E_FAIL)))
      << JuxLib::CJuxResult::GetResultString(E_FAIL).GetChars();
}

TEST_F(ApplicationRunTest, AnApplicationWaitingForTheUserKeepsItsScopeAndIsNotEnded) {
  // Rebinds the step method for the kernel step class. The handler leaves a mark in the running
  // scope, then answers with a detach through parameter 8, the continuation.
  JuxLib::ActionRegistry::Get().Bind(
      JuxId_StepMethod,
      JuxLib::ActionBinding{JuxLib::ActionHandler([this](JuxLib::ActionContext& call) {
                              CJuxDictionary::FromValue(current_->scope_dictionary)
                                  .SetEntryValue("kept", JuxLib::CJuxInteger::FromInt64(1));
                              return JuxLib::SetParameter(call.method, 8, JuxLib::CJuxObject(),
                                                          Code(kLeaveDetach));
                            }),
                            {},
                            false},
      kKernelStepClass);
  EXPECT_EQ(RunApplication(), S_OK);
  EXPECT_EQ(continuation_.ToInteger(), kLeaveDetach);
  EXPECT_EQ(Notifications(), std::vector<std::size_t>{1}) << "no end notification";
  EXPECT_TRUE(Scope(0).TestEntry("kept")) << "the scope is not reset";
}

TEST_F(ApplicationRunTest, AnAttachResumesTheStepThatWaitedWithoutAStartNotification) {
  frame_->enter_kind = Code(kStepAttach);
  // Index 1 names the second entry of the step list, so the run resumes at kStepB and kStepA is
  // not repeated.
  frame_->index_path = Path({1});
  EXPECT_EQ(RunApplication(), S_OK);
  EXPECT_EQ(Ran(), std::vector<ObjectId>{kStepB});
  EXPECT_EQ(Notifications(), std::vector<std::size_t>{2});
}

TEST_F(ApplicationRunTest, AStoppedApplicationEndsWithoutCopyingBackOrNotifying) {
  // The first step answers with a stop, so kStepB is never reached and the start notification
  // stays the only one.
  answers_ = {kLeaveStop};
  EXPECT_EQ(RunApplication(), S_OK);
  EXPECT_EQ(continuation_.ToInteger(), kLeaveStop);
  EXPECT_EQ(Ran(), std::vector<ObjectId>{kStepA});
  EXPECT_EQ(Notifications(), std::vector<std::size_t>{1});
}

TEST_F(ApplicationRunTest, AnApplicationActionCallsTheObjectsMethodWithTheStepParameters) {
  JuxLib::ActionRegistry::Get().Script(kCallAction, [](JuxLib::ActionContext& call) {
    // Parameter 8 is where the action returns its continuation; the change from kLeaveToNext to
    // kLeaveStop below proves that it is copied out.
    return JuxLib::SetParameter(call.method, 8, JuxLib::CJuxObject(), Code(kLeaveStop));
  });
  frame_->object = Object(kThing);
  CJuxValue continuation = Code(kLeaveToNext);
  EXPECT_EQ(frame_->ProcessApplicationAction(Object(kCallAction), Entry(kStepA), continuation),
            S_OK);
  EXPECT_EQ(continuation.ToInteger(), kLeaveStop);
  const std::vector<JuxLib::RecordedCall> calls =
      JuxLib::ActionRegistry::Get().GetCalls(kCallAction);
  ASSERT_EQ(calls.size(), 1u);
  // The method is called on the frame's object, not on the action or the step entry.
  EXPECT_TRUE(calls[0].target == Object(kThing));
  EXPECT_EQ(calls[0].arguments.size(), 11u);
  EXPECT_EQ(frame_->step_chain, nullptr) << "unlinked when it returns";
}

}  // namespace

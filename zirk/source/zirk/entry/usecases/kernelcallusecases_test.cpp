// The kernel's calls into the running request: step use cases reached
// through a step class's step method, and the transaction use cases.
#include "entry/usecases/stepusecases.h"
#include "h/juxrefs.h"
#include "juxlib/method.h"
#include "steps/clientactions/stepcallobject.h"
#include "steps/testing/steptest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

using UseCase = HRESULT (*)(CJuxObject*, JuxLib::CJuxTransaction*, JuxLib::CJuxMethod*);

// Adds two step classes whose step method leads straight into an exported use case. For the script
// step the path is Process, the step method, OVTZIRKProcessScriptStep, the script method and
// finally RunScript, which records what it could reach.
class KernelCallUseCasesTest : public StepTest {
 protected:
  static constexpr ObjectId kScriptStepClass = JuxLib::MakeId(1, 9985);
  static constexpr ObjectId kScriptStep = JuxLib::MakeId(1, 9986);
  static constexpr ObjectId kOddStepClass = JuxLib::MakeId(1, 9987);
  static constexpr ObjectId kOddStep = JuxLib::MakeId(1, 9988);

  void SetUp() override {
    StepTest::SetUp();
    // The classes and objects must be committed to the model before actions are bound to them and
    // steps are run.
    JuxLib::ModelBuilder b;
    b.Class(kScriptStepClass, "KernelScriptStep", {JuxLib::Meta::kObject}, {});
    b.Object(kScriptStep, kScriptStepClass, "kernelscriptstep");
    b.Class(kOddStepClass, "KernelOddStep", {JuxLib::Meta::kObject}, {});
    b.Object(kOddStep, kOddStepClass, "kerneloddstep");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    JuxLib::ActionRegistry& registry = JuxLib::ActionRegistry::Get();
    registry.Bind(JuxId_StepMethod, Forward(OVTZIRKProcessScriptStep), kScriptStepClass);
    // This class derives from the plain object class only, so the use case bound here meets an
    // object it does not know as a step.
    registry.Bind(JuxId_StepMethod, Forward(OVTZIRKProcessObjectStep), kOddStepClass);
    // The handler captures the fixture and may run only while the fixture lives.
    registry.Bind(JuxId_ScriptStepMethod,
                  Handler([this](JuxLib::ActionContext& call) { return RunScript(call); }),
                  kScriptStepClass);
  }

  static JuxLib::ActionBinding Handler(JuxLib::ActionHandler handler) {
    return JuxLib::ActionBinding{std::move(handler), {}, false};
  }

  // The kernel calling `use_case` as the step method of a class.
  static JuxLib::ActionBinding Forward(UseCase use_case) {
    // The method goes by address, so parameters the use case sets reach the caller; the target and
    // the transaction are local handles because the use case wants non-const pointers.
    return Handler([use_case](JuxLib::ActionContext& call) {
      CJuxObject target = call.target;
      JuxLib::CJuxTransaction transaction = call.transaction;
      return use_case(&target, &transaction, &call.method);
    });
  }

  // The script: it finds the request and the transaction through the step
  // call and leaves with `leave_`.
  HRESULT RunScript(JuxLib::ActionContext& call) {
    ComPtr<IOVTZIRKStepCall> step_call;
    // Parameter 2 of the script method carries the step call. Returning E_POINTER when it is
    // missing makes Process fail instead of crashing the test.
    IUnknown* unknown = JuxLib::GetInterface(call.method, 2).GetInterface();
    if (unknown == nullptr) return E_POINTER;
    if (HRESULT hr = unknown->QueryInterface(IOVTZIRKStepCall::kIid, step_call.PutVoid());
        FAILED(hr)) {
      return hr;
    }
    // This is the step's own method, not the script's in call.method. Its parameter 10 holds the
    // request, and its parameter 8 takes the leave code that Process hands back as the
    // continuation.
    JuxLib::CJuxMethod method;
    step_call->GetMethod(&method);
    saw_request_ = JuxLib::GetInterface(method, 10).GetInterface() != nullptr;
    // Compares the implementation pointers, so an equal but separate transaction would not pass.
    saw_transaction_ = call.transaction.GetImp() == transaction_.GetImp();
    return JuxLib::SetParameterValue(method, 8, CJuxObject(), JuxLib::CJuxEnum::FromInt64(leave_));
  }

  std::int64_t leave_ = kLeaveDetach;
  bool saw_request_ = false;
  bool saw_transaction_ = false;
};

TEST_F(KernelCallUseCasesTest, AScriptStepRunsOnTheRequestsStackAndLeavesAsItsScriptSays) {
  for (const std::int64_t leave : {kLeaveDetach, kLeaveStop}) {
    leave_ = leave;
    // Cleared on each round, so the second cannot pass on what the first one saw.
    saw_request_ = saw_transaction_ = false;
    // Starts with a code that is not among those tried, so a script whose answer got lost would
    // show.
    CJuxValue continuation = JuxLib::CJuxEnum::FromInt64(kLeaveToNext);
    EXPECT_EQ(frame_->Process(Object(kScriptStep), CJuxValue(), continuation), S_OK);
    EXPECT_EQ(continuation.ToInteger(), leave);
    EXPECT_TRUE(saw_request_) << "the step call carries the request";
    EXPECT_TRUE(saw_transaction_) << "the script runs in the request's transaction";
  }
}

TEST_F(KernelCallUseCasesTest, WithoutARequestTheScriptStillRunsAfterTheReport) {
  // A stack built with null in place of the engine state has no request to offer. The step reports
  // the error but still returns S_OK, and the script's default leave code arrives.
  EngineStack alone(nullptr, S_OK, transaction_, nullptr, CJuxObject(), JuxLib::CJuxValueArray(),
                    state_);
  CJuxValue continuation = JuxLib::CJuxEnum::FromInt64(kLeaveToNext);
  EXPECT_EQ(alone.Process(Object(kScriptStep), CJuxValue(), continuation), S_OK);
  EXPECT_FALSE(saw_request_);
  EXPECT_TRUE(saw_transaction_);
  EXPECT_EQ(continuation.ToInteger(), kLeaveDetach);
  EXPECT_EQ(LastError(journal_), "cannot access control");
}

TEST_F(KernelCallUseCasesTest, AnObjectThatIsNoStepFailsAndKeepsTheContinuation) {
  CJuxValue continuation = JuxLib::CJuxEnum::FromInt64(kLeaveToNext);
  EXPECT_TRUE(FAILED(frame_->Process(Object(kOddStep), CJuxValue(), continuation)));
  EXPECT_EQ(continuation.ToInteger(), kLeaveToNext);
  EXPECT_NE(LastError(journal_).find("do not know how to process object"), std::string::npos);
}

// Each case changes the attribute in a fresh transaction and reads it back through another one,
// which sees the change only if it was committed.
TEST_F(KernelCallUseCasesTest, TheTransactionUseCasesCommitOrDropTheChanges) {
  const struct {
    const char* name;
    UseCase use_case;
    bool kept;
  } cases[] = {
      {"commit", OVTZIRKCommit, true},
      {"abort", OVTZIRKAbort, false},
      {"abort root", OVTZIRKAbortRoot, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    // The text differs per case because the committed one stays behind: "changed by commit" is
    // still stored when the abort cases run and must not be taken for theirs.
    const std::string text = std::string("changed by ") + c.name;
    ASSERT_EQ(Object(kOtherThing)
                  .SetAttribute(transaction, Object(JuxId_templatebranch),
                                JuxLib::CJuxString::FromCStr(text.c_str())),
              S_OK);
    // An empty method is enough, since these use cases do not read it.
    JuxLib::CJuxMethod method;
    CJuxObject target;
    EXPECT_EQ(c.use_case(&target, &transaction, &method), S_OK);
    JuxLib::CJuxTransaction later(JuxLib::CJuxTransaction::kCreateNew);
    EXPECT_EQ(
        JuxLib::CJuxString::GetChars(
            Object(kOtherThing).GetAttributeValue(later, Object(JuxId_templatebranch), 0)) == text,
        c.kept);
  }
  EXPECT_EQ(OVTZIRKCommit(nullptr, nullptr, nullptr), E_POINTER);
}

}  // namespace

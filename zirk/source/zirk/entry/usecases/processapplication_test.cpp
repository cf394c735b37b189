/*
 * Runs kPlainApp through OVTZIRKProcessApplication and looks at the run from the inside. The
 * application's body expression calls an action that ends in Pass, which copies the operation
 * letter, response kind, transaction, application and state dictionary into the fixture while the
 * run's engine state still exists. The tests compare these copies with the caller's side once the
 * call has returned. Scripted actions stand in for saving and restoring transaction variables, so
 * the hand-over between the two transactions can be followed as well.
 */
#include "entry/usecases/stepusecases.h"
#include "h/juxrefs.h"
#include "juxlib/method.h"
#include "state/enginestatecache.h"
#include "steps/state/engstate.h"
#include "steps/testing/steptest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

// kPlainApp calls kPassAction on the run's "mosk_object" once per run; each
// pass notes what the run sees of its request.
class ProcessApplicationTest : public StepTest {
 protected:
  void SetUp() override {
    StepTest::SetUp();
    StoreValues(kPlainApp, JuxId_bodyexpression,
                JuxLib::CJuxString::FromCStr("BOOLEAN(juxobj.JUX.1.1.1.9914())"));
    JuxLib::ActionRegistry& registry = JuxLib::ActionRegistry::Get();
    // Saving yields the list {"kept"} in parameter 1. The restore script below keeps the list it
    // is given and the transaction it runs in, so a test can tell both what was carried and where
    // to.
    registry.Script(JuxId_SaveTransactionVariables, [](JuxLib::ActionContext& call) {
      return JuxLib::SetParameter(call.method, 1, CJuxObject(),
                                  List({JuxLib::CJuxString::FromCStr("kept")}));
    });
    registry.Script(JuxId_RestoreTransactionVariables, [this](JuxLib::ActionContext& call) {
      carried_ = JuxLib::GetParameterValue(call.method, 1);
      restored_in_ = call.transaction.GetImp();
      return S_OK;
    });
    // Start and end of the application only need to succeed here.
    registry.Script(JuxId_ApplicationStart, [](JuxLib::ActionContext&) { return S_OK; });
    registry.Script(JuxId_ApplicationEnd, [](JuxLib::ActionContext&) { return S_OK; });
    control_->SetProfileObject(Object(kOtherThing));
    // A starting kind other than kNoOutput, so that both the switch during the run and the return
    // to the old kind can be seen.
    control_->SetResponseKind(CZIRKControl::kPageLoad);
  }

  // The page the request answered, for a run that failed.
  std::string Body() const {
    // Used as the message of failed checks, where the response body may tell why the run stopped.
    WytGuiBase::AnsiStr body;
    WytGuiBase::AnsiStr type;
    control_->GetResponse(&body, &type);
    return std::string(body.View());
  }

  // Runs inside the use case, the only time when the cache's top is the run's engine state; that
  // state is gone when the call returns.
  void Pass(int) override {
    const EngineState* state = GetEngineStateCache()->top;
    operation_ = GetEngineStateCache()->operation;
    kind_ = control_->GetResponseKind();
    // Kept as a bare address for comparison only, because the run's transaction may have ended by
    // the time it is compared.
    run_transaction_ = state->GetTransaction().GetImp();
    run_application_ = state->GetApplication();
    run_state_ = CJuxDictionary::FromValue(state->GetStateDictionary());
    // Leaves a mark in the run's dictionary; if the use case had not split it from the caller's,
    // the mark would show up there too.
    run_state_.SetEntryValue("written", JuxLib::CJuxBoolean::FromBool(true));
  }

  // Fills parameters 1 to 3 in the order request, application, arguments, with the fixture's
  // transaction as the caller's.
  HRESULT Call(const CJuxValue& request, const CJuxValue& application, const CJuxValue& arguments) {
    JuxLib::CJuxMethod method =
        JuxLib::MakeMethod(CJuxObject(), CJuxObject(), {}, {request, application, arguments});
    CJuxObject target;
    return OVTZIRKProcessApplication(&target, &transaction_, &method);
  }

  CJuxValue Request() const { return JuxLib::CJuxInterface::FromPointer(control_->AsUnknown()); }

  CJuxValue carried_;
  const void* restored_in_ = nullptr;
  char operation_ = 0;
  CZIRKControl::ResponseKind kind_ = CZIRKControl::kPageLoad;
  const void* run_transaction_ = nullptr;
  CJuxObject run_application_;
  CJuxDictionary run_state_;
};

TEST_F(ProcessApplicationTest, TheApplicationRunsAsAPageRequestInATransactionOfItsOwn) {
  CJuxDictionary arguments = NewDictionary();
  arguments.SetEntryValue("x", JuxLib::CJuxInteger::FromInt64(5));
  // The body expression calls its action on "mosk_object", so a run without this entry would not
  // reach Pass.
  arguments.SetEntryValue("mosk_object", Object(kThing));
  ASSERT_EQ(Call(Request(), Object(kPlainApp), arguments), S_OK);
  EXPECT_EQ(passes_, 1) << Body();
  EXPECT_TRUE(run_application_ == Object(kPlainApp));
  EXPECT_NE(run_transaction_, transaction_.GetImp());
  EXPECT_EQ(restored_in_, run_transaction_) << "the caller's variables went to the new one";
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(carried_), "kept");
  EXPECT_EQ(run_state_.GetEntryValue("x").ToInteger(), 5);
  EXPECT_FALSE(arguments.HasEntry("written")) << "the run has a dictionary of its own";
  EXPECT_EQ(operation_, 'V');
  EXPECT_EQ(kind_, CZIRKControl::kNoOutput) << "the request writes no page of its own";
  // The kind and the letter are read again after the call: kNoOutput and 'V' held only during the
  // run, and the caller's kPageLoad and 0 are back.
  EXPECT_EQ(control_->GetResponseKind(), CZIRKControl::kPageLoad);
  EXPECT_EQ(GetEngineStateCache()->operation, 0);
}

TEST_F(ProcessApplicationTest, AnArgumentTextIsEvaluatedPartByPart) {
  // Parts are taken from left to right: "a=1+2" is replaced by the later "a=4", "b" has no value
  // and adds no entry, and "x%20y" is decoded to "x y".
  ASSERT_EQ(Call(Request(), Object(kPlainApp),
                 JuxLib::CJuxString::FromCStr("mosk_object=JUX.1.1.1.9902&a=1+2&b&c=x%20y&a=4")),
            S_OK);
  ASSERT_EQ(passes_, 1) << Body();
  EXPECT_EQ(run_state_.GetEntryValue("a").ToInteger(), 4) << "a later part replaces";
  EXPECT_FALSE(run_state_.HasEntry("b")) << "a part without a value";
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(run_state_.GetEntryValue("c")), "x y")
      << "what does not evaluate is kept as text";
}

TEST_F(ProcessApplicationTest, WithoutAnApplicationTheRequestsKeptCallRuns) {
  CJuxDictionary kept = NewDictionary();
  kept.SetEntryValue("from", JuxLib::CJuxString::FromCStr("pending"));
  kept.SetEntryValue("mosk_object", Object(kThing));
  // Parameters 2 and 3 are blank in the call below, so the application and the dictionary can only
  // come from this stored call. Taking it also empties the store, which the last check confirms.
  control_->PendingCall().Store(Object(kPlainApp), JuxLib::CJuxValueArray(), kept, transaction_);
  ASSERT_EQ(Call(Request(), CJuxValue(), CJuxValue()), S_OK);
  ASSERT_EQ(passes_, 1) << Body();
  EXPECT_TRUE(run_application_ == Object(kPlainApp));
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(run_state_.GetEntryValue("from")), "pending");
  EXPECT_FALSE(control_->PendingCall().IsPending()) << "the call was taken";
}

// A blank request cannot be attached to the control, and the use case returns that failure before
// it creates an engine state, so Pass is not reached. Null pointers are refused earlier still,
// with E_POINTER.
TEST_F(ProcessApplicationTest, WithoutARequestNothingRuns) {
  EXPECT_TRUE(FAILED(Call(CJuxValue(), Object(kPlainApp), CJuxValue())));
  EXPECT_EQ(passes_, 0);
  EXPECT_EQ(LastError(journal_), "cannot access control");
  EXPECT_EQ(OVTZIRKProcessApplication(nullptr, nullptr, nullptr), E_POINTER);
}

}  // namespace

/*
 * Checks that a failed request is answered by its error application, and by the fatal-error page
 * when that fails too. The run fixture drives whole requests: the scripted call of kPlainApp
 * fails, the engine turns to kErrorApp, and its scripted call notes which application and error
 * text it sees. The other tests call RunErrorApplication directly, without an engine state. Both
 * rest on the application being taken out of the control when it is run, which leaves none for a
 * second failure.
 */
#include "steps/flow/errorapplication.h"

#include "juxlib/juxruntime.h"
#include "juxlib/result.h"
#include "state/enginestatecache.h"
#include "steps/state/engstate.h"
#include "steps/testing/steptest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxValue;
using JuxLib::ObjectId;

class ErrorApplicationTest : public StepTest {};

class ErrorApplicationRunTest : public StepTest {
 protected:
  // The failing application kPlainApp (its call of kCallAction answers
  // call_result_) and the error application kErrorApp, whose call of
  // kPassAction sees its state and answers error_result_.
  static constexpr ObjectId kErrorApp = JuxLib::MakeId(1, 9960);

  void SetUp() override {
    StepTest::SetUp();
    JuxLib::ModelBuilder b;
    b.Object(kErrorApp, JuxId_WebApplication, "errorapp");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    StoreValues(kPlainApp, JuxId_bodyexpression,
                JuxLib::CJuxString::FromCStr("BOOLEAN(juxobj.JUX.1.1.1.9915())"));
    StoreValues(kErrorApp, JuxId_bodyexpression,
                JuxLib::CJuxString::FromCStr("BOOLEAN(juxobj.JUX.1.1.1.9914())"));
    JuxLib::ActionRegistry& registry = JuxLib::ActionRegistry::Get();
    registry.Script(JuxId_ApplicationStart, [](JuxLib::ActionContext&) { return S_OK; });
    // 7 is a success code other than S_OK, so a result of 7 can be traced to this end action.
    registry.Script(JuxId_ApplicationEnd, [](JuxLib::ActionContext&) { return 7; });
    registry.Script(kPassAction, [this](JuxLib::ActionContext&) {
      ++passes_;
      // The top of the thread's cache is the state running now, which during this call is the
      // error application's own and not the failed one's.
      const EngineState* running = GetEngineStateCache()->top;
      seen_application_ = running->GetApplication().GetID();
      seen_error_ = JuxLib::CJuxString::GetChars(
          JuxLib::CJuxDictionary::FromValue(running->GetStateDictionary())
              .GetEntryValue("sys_errorstring"));
      return error_result_;
    });
    // This failure of kPlainApp's call is what sets off the error application in each test of the
    // fixture.
    call_result_ = E_ACCESSDENIED;
    state_.SetEntryValue("mosk_object", Object(kThing));
    JuxLib::CJuxDictionary arguments = NewDictionary();
    arguments.SetEntryValue("mosk_object", Object(kThing));
    // The accessors give references into the control, so these assignments equip the request
    // itself.
    control_->ErrorApplication() = Object(kErrorApp);
    control_->ErrorApplicationArguments() = arguments;
  }

  // The request for kPlainApp, failing in the application's own step.
  HRESULT Run() {
    // The control travels as the call value, which the error application's state takes over from
    // the failed one.
    const CJuxValue call_value = JuxLib::CJuxInterface::FromPointer(control_->AsUnknown());
    EngineState state(S_OK, transaction_, call_value, Object(kPlainApp), JuxLib::CJuxValueArray(),
                      state_);
    return state.ProcessRequest(CJuxValue(), CJuxValue());
  }

  std::string Body() const {
    WytGuiBase::AnsiStr body;
    WytGuiBase::AnsiStr type;
    control_->GetResponse(&body, &type);
    return body.GetChars();
  }

  HRESULT error_result_ = S_OK;
  ObjectId seen_application_ = 0;
  std::string seen_error_;
};

TEST_F(ErrorApplicationRunTest, AFailedRequestIsAnsweredByTheErrorApplicationRunInFull) {
  EXPECT_EQ(Run(), 7) << "the error application's end answers the request";
  EXPECT_EQ(passes_, 1) << "its steps ran";
  EXPECT_EQ(seen_application_, kErrorApp);
  EXPECT_EQ(seen_error_,
            JuxLib::CJuxString::GetChars(JuxLib::CJuxResult::GetResultString(E_ACCESSDENIED)));
  // A single call means that the failed kPlainApp never got to its end action.
  EXPECT_EQ(JuxLib::ActionRegistry::Get().GetCalls(JuxId_ApplicationEnd).size(), 1u)
      << "only the error application ended";
  EXPECT_EQ(Body().find("<html>"), std::string::npos) << "no fatal-error page";
  // Both states, the failed run's and the error application's, have left the thread's cache.
  EXPECT_EQ(GetEngineStateCache()->top, nullptr);
}

TEST_F(ErrorApplicationRunTest, ItsOwnFailureEndsInTheFatalErrorPageNotAnotherRun) {
  // Now the error application's own call fails as well, after it has been taken from the request.
  error_result_ = E_INVALIDARG;
  control_->SetResponseKind(CZIRKControl::kPageLoad);
  EXPECT_TRUE(SUCCEEDED(Run())) << "the fatal-error page answers";
  EXPECT_EQ(passes_, 1) << "the error application ran once";
  EXPECT_NE(Body().find("<html>"), std::string::npos);
  // Neither application came to its end action, as both failed in their steps.
  EXPECT_EQ(JuxLib::ActionRegistry::Get().GetCalls(JuxId_ApplicationEnd).size(), 0u);
  EXPECT_FALSE(app_.HasErrorApplication());
}

TEST_F(ErrorApplicationTest, TheErrorApplicationIsTakenFromTheRequestWhenItRuns) {
  EXPECT_FALSE(app_.HasErrorApplication());
  control_->ErrorApplication() = Object(kPlainApp);
  control_->ErrorApplicationArguments() = NewDictionary();
  EXPECT_TRUE(app_.HasErrorApplication());
  // Without an engine state on the thread there is nothing to run it on:
  // the failure stays the answer, and the application is used up.
  EXPECT_EQ(RunErrorApplication(app_, E_ACCESSDENIED), E_ACCESSDENIED);
  // Both values are swapped for empty ones before the engine state is looked up, so they are gone
  // although nothing ran.
  EXPECT_FALSE(app_.HasErrorApplication());
  EXPECT_TRUE(JuxLib::IsNullValue(control_->ErrorApplicationArguments()));
}

TEST_F(ErrorApplicationTest, WithoutARequestTheAdapterAnswersEmpty) {
  // An adapter without a control: the getters answer empty values, and RunErrorApplication skips
  // the taking and returns the failure it was given.
  APPControl unbound;
  EXPECT_FALSE(unbound.HasErrorApplication());
  EXPECT_TRUE(JuxLib::IsNullValue(unbound.GetDispatcher()));
  EXPECT_EQ(unbound.GetUIParameterList().GetValueCount(), 0u);
  // The list is an empty array and not a null value.
  EXPECT_TRUE(unbound.GetUIParameterList().IsArray());
  WytGuiBase::AnsiStr value;
  EXPECT_EQ(unbound.GetFormValue("a", &value), E_POINTER);
  EXPECT_EQ(RunErrorApplication(unbound, E_FAIL), E_FAIL);
}

}  // namespace

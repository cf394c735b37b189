/*
 * Drives call-application steps from their expression text and checks which applications run, in
 * what order, and how the step leaves. A call is executed on the first request, and a call that
 * detached is attached on a later one, with its progress kept in the call's scope. The tests read
 * the outcome from the recorded runs, the continuation and the caller's variables.
 */
#include "h/juxrefs.h"
#include "juxlib/result.h"
#include "steps/stack/engstack.h"
#include "steps/testing/calltest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

// Adds two setups to the call fixture: an action with wrappers on both sides, and an application
// with declared parameters whose single step is a given expression.
class CallAppStepTest : public CallTest {
 protected:
  // kMainAction runs kMainApp between A and B before it and C after it.
  void WrapMainAction() {
    SetLines({{kMainAction, kMainApp, true},
              {kWrapA, kAppA, false},
              {kWrapB, kAppB, false},
              {kWrapC, kAppC, false}});
    // The first list runs before the action and the second after it; the run order A, B, main, C
    // in the tests below rests on this split.
    SetWrappers(kMainAction, {kWrapA, kWrapB}, {kWrapC});
  }

  // kPlainApp declares a (mode 1), b (mode 3) and c (mode 2) and runs
  // `body`.
  void DeclareParameters(const char* body) {
    // The second number is the position and the third the mode, so b, the by-reference parameter
    // of the tests below, is at position 1.
    StoreValues(kPlainApp, JuxId_parameters,
                List({Declaration("a", 0, 1), Declaration("b", 0, 3), Declaration("c", 0, 2)}));
    StoreValues(kPlainApp, JuxId_steps, List({Entry(JuxId_CallStep, body)}));
    // Calls name the application through this variable, as in "obj.CallApplication(bound, ...)".
    variables_.SetEntryValue("bound", Object(kPlainApp));
  }
};

// The main application is called by itself here, not through its action, so the wrappers set for
// kMainAction stay out and the single run carries no wrapper position.
TEST_F(CallAppStepTest, AnApplicationRunsDirectlyWithoutAskingForWrappers) {
  WrapMainAction();
  SetLines({{kMainApp, kAppA, true}});
  ASSERT_EQ(Call("obj.CallApplication(app)", kStepExecute), S_OK);
  EXPECT_EQ(runs_, (std::vector<Run>{{kMainApp, std::nullopt}}));
  EXPECT_EQ(continuation_.ToInteger(), kLeaveToNext);
  EXPECT_EQ(CallScope().GetEntryCount(), 0u) << "a call that ended leaves an empty scope";
}

TEST_F(CallAppStepTest, AnActionRunsBetweenItsWrappersInOrder) {
  WrapMainAction();
  ASSERT_EQ(Call("obj.CallApplication(act)", kStepExecute), S_OK);
  // The second value is the place relative to the action: -2 and -1 for the two wrappers before
  // it, 0 for its own application and 1 for the wrapper after it.
  EXPECT_EQ(runs_, (std::vector<Run>{{kAppA, -2}, {kAppB, -1}, {kMainApp, 0}, {kAppC, 1}}));
  EXPECT_TRUE(CallScope().GetEntryValue("sys_wrapper_action") == Object(kMainAction));
  EXPECT_TRUE(CallScope().GetEntry("sys_wrapper_act_pre") ==
              List({Object(kWrapA), Object(kWrapB)}));
}

// Wrapper B detaches at position -1, so the main application and C have to wait. The second
// request must go on at B without running A again, which works only if the position and the call
// itself survive in the scope.
TEST_F(CallAppStepTest, AWrapperThatWaitsForTheUserResumesThereOnTheNextRequest) {
  WrapMainAction();
  detach_in_ = kAppB;
  ASSERT_EQ(Call("obj.CallApplication(act)", kStepExecute), S_OK);
  EXPECT_EQ(continuation_.ToInteger(), kLeaveDetach);
  EXPECT_EQ(runs_, (std::vector<Run>{{kAppA, -2}, {kAppB, -1}}));

  // Cleared so that the second check sees the runs of the attach alone.
  runs_.clear();
  frame_->index_path = Path({0});
  ASSERT_EQ(Call(nullptr, kStepAttach), S_OK) << "an attach reads the call from its scope";
  EXPECT_EQ(runs_, (std::vector<Run>{{kAppB, -1}, {kMainApp, 0}, {kAppC, 1}}));
  EXPECT_EQ(continuation_.ToInteger(), kLeaveToNext);
}

// kWrapA names itself as its own wrapper, so resolving the wrappers would never end. The failure
// must come before the first run, which is why an empty run list is checked as well.
TEST_F(CallAppStepTest, WrapperKeysThatLeadBackToThemselvesFailBeforeAnythingRuns) {
  SetLines({{kMainAction, kMainApp, true}, {kWrapA, kAppA, true}});
  SetWrappers(kMainAction, {kWrapA}, {});
  SetWrappers(kWrapA, {}, {kWrapA});
  EXPECT_TRUE(FAILED(Call("obj.CallApplication(act)", kStepExecute)));
  EXPECT_TRUE(runs_.empty());
}

// The body adds 1 to b and the result goes back to the variable in the argument. With x = 1,
// passing x brings back 2, and passing x + 5 gives b the value 6 and brings back 7. The literal 2
// names no variable, so x stays 1.
TEST_F(CallAppStepTest, ByReferenceArgumentsComeBackIntoTheCallersVariables) {
  DeclareParameters("b = b + 1, c = 'set'");
  const struct {
    const char* text;
    const char* variable;  // where b comes back; null: nowhere
    std::int64_t value;
  } cases[] = {
      {"obj.CallApplication(bound, '(\"a\", x)')", "x", 2},
      {"obj.CallApplication(bound, '(\"a\", x + 5)')", "x", 7},
      {"obj.CallApplication(bound, '(\"a\", 2)')", nullptr, 0},
  };
  for (const auto& c : cases) {
    // Set anew for each row: left at 2 by the first row, x + 5 would bring back 8 instead of 7.
    variables_.SetEntryValue("x", JuxLib::CJuxInteger::FromInt64(1));
    ASSERT_EQ(Call(c.text, kStepExecute), S_OK) << c.text;
    if (c.variable != nullptr) {
      EXPECT_EQ(variables_.GetEntryValue(c.variable).ToInteger(), c.value) << c.text;
    } else {
      EXPECT_EQ(variables_.GetEntryValue("x").ToInteger(), 1) << c.text;
    }
    // The parameter's own name must not appear among the caller's variables.
    EXPECT_FALSE(variables_.TestEntry("b")) << c.text;
  }
}

// Hands the call over as ready-made dictionaries instead of text. The entry "1&" reaches b, the
// parameter at position 1, and ":>y" ties it to the variable y: 21 goes in, b * 2 makes 42, and 42
// is written back.
TEST_F(CallAppStepTest, AReferenceInTheArgumentDictionaryBindsAndComesBack) {
  DeclareParameters("b = b * 2");
  variables_.SetEntryValue("y", JuxLib::CJuxInteger::FromInt64(21));
  CJuxDictionary expression = NewDictionary();
  expression.SetEntryValue("zirkexpr_zirkobject", Object(kTarget));
  expression.SetEntryValue("zirkexpr_zirkappact", Object(kPlainApp));
  CJuxDictionary arguments = NewDictionary();
  arguments.SetEntryValue("1&", JuxLib::CJuxString::FromCStr(":>y"));
  frame_->enter_kind = Code(kStepExecute);
  CJuxValue leave = Code(kLeaveToNext);
  ASSERT_EQ(frame_->ProcessAppStep(JuxLib::CJuxObject(), nullptr, arguments, expression, leave),
            S_OK);
  EXPECT_EQ(variables_.GetEntryValue("y").ToInteger(), 42);
}

// The rows are a target whose object this test never creates, a text without its closing
// parenthesis, and a call with 33 arguments. Only the first is held to a particular kernel error.
TEST_F(CallAppStepTest, ACallThatCannotStartFailsWithoutRunning) {
  variables_.SetEntryValue("ghost", Object(JuxLib::MakeId(1, 9999)));
  std::string many = "obj.CallApplication(app, '(";
  // The first pass adds no comma, so the list reads "1, 1, ..." with 33 values.
  for (int i = 0; i < 33; ++i) many += i == 0 ? "1" : ", 1";
  many += ")')";
  const struct {
    std::string text;
    ObjectId error;  // the kernel error expected; 0: any failure
  } cases[] = {
      {"ghost.CallApplication(app)", JuxId_ErrEndOfApplication},
      {"obj.CallApplication(app", 0},
      {many, 0},
  };
  for (const auto& c : cases) {
    const HRESULT result = Call(c.text.c_str(), kStepExecute);
    EXPECT_TRUE(FAILED(result)) << c.text;
    if (c.error != 0) {
      EXPECT_TRUE(JuxLib::CJuxResult::GetError(result) == Object(c.error)) << c.text;
    }
  }
  EXPECT_TRUE(runs_.empty());
  // Executing needs the text; an attach does without it, as the wrapper test above shows.
  EXPECT_EQ(Call(nullptr, kStepExecute), E_POINTER);
}

// An action with no application behind it is called as a method on the object itself, so the calls
// show up in the action registry and not in `runs_`.
TEST_F(CallAppStepTest, AnActionWithoutApplicationIsTheObjectsMethod) {
  variables_.SetEntryValue("method", Object(kCallAction));
  ASSERT_EQ(Call("obj.CallApplication(method)", kStepExecute), S_OK);
  ASSERT_EQ(Call("obj.CallApplication(method, '(5)')", kStepExecute), S_OK);
  const std::vector<JuxLib::RecordedCall> calls =
      JuxLib::ActionRegistry::Get().GetCalls(kCallAction);
  // Stops the test before the indexed reads below if a call is absent.
  ASSERT_EQ(calls.size(), 2u);
  for (const JuxLib::RecordedCall& call : calls) EXPECT_TRUE(call.target == Object(kTarget));
  EXPECT_TRUE(calls[0].arguments.empty());
  ASSERT_EQ(calls[1].arguments.size(), 1u) << "the argument text is the method's";
  EXPECT_EQ(calls[1].arguments[0].ToInteger(), 5);
  EXPECT_TRUE(runs_.empty());
}

// Three requests with one text: the first sends the page and detaches with sys_portalnext at 1,
// the second starts the application and moves it to 2, and the third attaches to the application
// and lets it end.
TEST_F(CallAppStepTest, APortalSwitchesThePageFirstAndRunsTheApplicationOnTheNextRequests) {
  JuxLib::ModelBuilder b;
  b.Object(JuxLib::MakeId(1, 9975), JuxId_PortalPane, "pane");
  b.Object(JuxLib::MakeId(1, 9976), JuxId_PortalPage, "page");
  ASSERT_TRUE(b.Commit()) << b.GetError();
  variables_.SetEntryValue("pane", Object(JuxLib::MakeId(1, 9975)));
  variables_.SetEntryValue("page", Object(JuxLib::MakeId(1, 9976)));
  const char* text = "obj.CallApplication(app) Portal(pane, page)";
  ASSERT_EQ(Call(text, kStepExecute), S_OK);
  EXPECT_EQ(continuation_.ToInteger(), kLeaveDetach);
  EXPECT_TRUE(runs_.empty()) << "the first request only switches";
  EXPECT_EQ(CallScope().GetEntryValue("sys_portalnext").ToInteger(), 1);

  // Keeps the application open after its start, so the second request must not yet set
  // sys_isswitchout.
  detach_in_ = kMainApp;
  ASSERT_EQ(Call(text, kStepAttach), S_OK);
  EXPECT_EQ(runs_.size(), 1u) << "the next one runs the application from its start";
  EXPECT_EQ(CallScope().GetEntryValue("sys_portalnext").ToInteger(), 2);
  EXPECT_FALSE(state_.TestEntry("sys_isswitchout"));

  // The path now leads one level below the call, so the attach resumes the application. `runs_` is
  // not cleared, hence 2 runs in total.
  frame_->index_path = Path({0});
  ASSERT_EQ(Call(text, kStepAttach), S_OK);
  EXPECT_EQ(runs_.size(), 2u);
  EXPECT_TRUE(state_.GetEntryValue("sys_isswitchout").GetBooleanOr(false))
      << "a switched-out application that ends says so";
}

}  // namespace

/*
 * Drives the simple step executors on the fixture's frame and checks what each leaves behind:
 * entries in the scope dictionary, the thread's error, a counted method call or a stored
 * attribute. Expressions and assignments work over scope_, which the frame shares with the test.
 * The commit test compares two views of one attribute of kThing, through the frame's transaction
 * and through a fresh one, to tell a scope's commit from one that reaches the store.
 */
#include "steps/stack/stepexecutors.h"

#include "h/juxrefs.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/result.h"
#include "steps/testing/steptest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxString;
using JuxLib::CJuxValue;

class StepExecutorsTest : public StepTest {
 protected:
  void SetUp() override {
    StepTest::SetUp();
    scope_ = NewDictionary();
    // The frame and scope_ share one dictionary, so what a step assigns can be read through
    // scope_.
    frame_->scope_dictionary = scope_;
    StoreValues(kThing, JuxId_templatebranch, CJuxString::FromCStr("stored"));
  }

  static CJuxValue Text(const char* text) { return CJuxString::FromCStr(text); }

  // The value goes into the innermost open scope of transaction_ and is not in the store yet. A
  // failed ASSERT leaves this helper but not the test that called it.
  void Write(const char* text) {
    ASSERT_EQ(Object(kThing).SetAttributeValue(transaction_, Object(JuxId_templatebranch),
                                               CJuxString::FromCStr(text)),
              S_OK);
  }
  // A new transaction does not see what transaction_ has not committed, so this reads the store.
  static std::string Stored() {
    const JuxLib::CJuxTransaction fresh(JuxLib::CJuxTransaction::kCreateNew);
    return Object(kThing).GetStr(fresh, Object(JuxId_templatebranch)).GetChars();
  }

  JuxLib::CJuxDictionary scope_;
};

TEST_F(StepExecutorsTest, CallAndParameterStepsRunAListOfAssignments) {
  for (const auto executor : {&ProcessDoCallStep, &ProcessParameterStep}) {
    // Without the reset, values assigned by the first executor would satisfy the checks of the
    // second.
    scope_.Reset();
    EXPECT_EQ(executor(*frame_, Text("a = 1, b = 2; c = 3;;")), S_OK);
    EXPECT_EQ(scope_.GetEntryValue("a").ToInteger(), 1);
    EXPECT_EQ(scope_.GetEntryValue("b").ToInteger(), 2);
    EXPECT_EQ(scope_.GetEntryValue("c").ToInteger(), 3);

    // After "a = 1" the parser needs a separator or the end, and finds b.
    EXPECT_TRUE(FAILED(executor(*frame_, Text("a = 1 b"))));
    EXPECT_THAT(ReportedErrors(journal_),
                ::testing::Contains(::testing::StartsWith("parser error: <EOF> expected")));
    EXPECT_TRUE(FAILED(executor(*frame_, Text("a += 1")))) << "only = assigns";
  }
}

TEST_F(StepExecutorsTest, AMissingArgumentRunsNothing) {
  for (const auto executor : {&ProcessDoCallStep, &ProcessParameterStep, &ProcessAttributeStep,
                              &ProcessQueryStep, &ProcessRaiseStep}) {
    EXPECT_EQ(executor(*frame_, CJuxValue()), S_OK);
  }
  EXPECT_TRUE(ReportedErrors(journal_).empty());
}

TEST_F(StepExecutorsTest, ARaiseStepAnswersItsValue) {
  // -2147467259 is 0x80004005, E_FAIL as a signed 32-bit number. 5 is positive and so a success
  // code, which the step hands on unchanged.
  const struct {
    const char* text;
    HRESULT result;
  } cases[] = {{"-2147467259", E_FAIL}, {"5", 5}, {"2 + 3", 5}, {"null", OLE_E_BLANK}};
  for (const auto& c : cases)
    EXPECT_EQ(ProcessRaiseStep(*frame_, Text(c.text)), c.result) << c.text;
}

TEST_F(StepExecutorsTest, ARaiseStepRaisesAnErrorObjectAndOtherwiseOnlyItsCode) {
  constexpr JuxLib::ObjectId kCoded = JuxLib::MakeId(1, 9930);
  constexpr JuxLib::ObjectId kUncoded = JuxLib::MakeId(1, 9931);
  constexpr HRESULT kCode = static_cast<HRESULT>(0x80041234);
  JuxLib::ModelBuilder b;
  b.Error(kCoded, "ErrStepCoded", {{JuxLib::Meta::Sys(9), "Disk <full> & \"quoted\" 'x'"}}, kCode);
  // This error object has the code 0, yet raising it must still fail: the table below expects
  // E_FAIL.
  b.Error(kUncoded, "ErrStepUncoded", {{JuxLib::Meta::Sys(9), "No code"}}, 0);
  ASSERT_TRUE(b.Commit()) << b.GetError();

  // The first two texts name error objects, which become the thread's error. The number has the
  // same code as the stale error set before each case, so it would show "No code" if the step did
  // not clear that error first. The last names an object that is no error message and raises
  // nothing.
  const struct {
    const char* text;
    HRESULT result;
    JuxLib::ObjectId error;  // 0: the code alone, no error left before explains it
    const char* shown;
  } cases[] = {
      {"JUX.1.1.1.9930", kCode, kCoded, "Disk <full> & \"quoted\" 'x'"},
      {"JUX.1.1.1.9931", E_FAIL, kUncoded, "No code"},
      {"-2147467259", E_FAIL, 0, "Unspecified error"},
      {"null", OLE_E_BLANK, 0, nullptr},
      {"JUX.1.1.1.9902", S_OK, 0, nullptr},
  };
  for (const auto& c : cases) {
    // What an earlier call that failed harmlessly leaves on the thread.
    ASSERT_EQ(JuxLib::CJuxResult().SetError(Object(kUncoded), "stale"), E_FAIL);
    const HRESULT result = ProcessRaiseStep(*frame_, Text(c.text));
    EXPECT_EQ(result, c.result) << c.text;
    const JuxLib::CJuxObject error =
        JuxLib::CJuxObject::FromValue(JuxLib::CJuxResult::GetError(result));
    EXPECT_EQ(JuxLib::HasValue(error) ? error.GetID() : 0, c.error) << c.text;
    if (c.shown != nullptr) {
      EXPECT_STREQ(JuxLib::CJuxResult::GetResultString(result).GetChars(), c.shown) << c.text;
    }
  }
}

TEST_F(StepExecutorsTest, AnExpressionStepRunsOnTheFramesObject) {
  frame_->object = Object(kThing);
  EXPECT_EQ(ProcessExpressionStep(*frame_, Text("BOOLEAN(juxobj.JUX.1.1.1.9914())")), S_OK);
  // The step drops the expression's value, so the counter is the proof that the method ran on the
  // frame's object.
  EXPECT_EQ(passes_, 1);
  EXPECT_TRUE(FAILED(ProcessExpressionStep(*frame_, Text("1 /"))));
}

TEST_F(StepExecutorsTest, ACommitStepCommitsTheInnermostScopeOrWalksUpToTheRoot) {
  const struct Case {
    const char* what;
    CJuxValue argument;
    std::string stored;  // what the store holds afterwards
    std::string seen;    // what the transaction shows afterwards
  } cases[] = {
      {"no argument", CJuxValue(), "stored", "inner"},
      {"a true condition", Text("1 == 1"), "stored", "inner"},
      {"a false condition aborts", Text("1 == 2"), "stored", "stored"},
      {"a condition that does not parse changes nothing", Text("COMMITROOT(1 == 1"), "stored",
       "inner"},
      {"COMMITROOT walks up", Text("COMMITROOT(1 == 1)"), "inner", "inner"},
  };
  // The order matters: COMMITROOT puts "inner" into the store, where the cases before it expect
  // "stored", so it has to come last. The text without its closing bracket is not taken for
  // COMMITROOT but read as a plain condition, which fails before a scope is touched.
  for (const Case& c : cases) {
    transaction_ = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    frame_->transaction = transaction_;
    ASSERT_EQ(transaction_.OpenScope(), S_OK);
    Write("inner");
    ProcessCommitStep(*frame_, c.argument);
    // The step commits or aborts what the scope holds but leaves the scope itself open.
    EXPECT_EQ(transaction_.GetScopeDepth(), 1u) << c.what;
    EXPECT_EQ(Stored(), c.stored) << c.what;
    EXPECT_EQ(Object(kThing).GetStr(transaction_, Object(JuxId_templatebranch)).GetChars(), c.seen)
        << c.what;
  }
  // The cases share one control and its marks add up, so it ends as both committed and failed.
  EXPECT_TRUE(control_->IsCommitted());
  EXPECT_EQ(control_->CommitState().ToInteger(), 1);
  EXPECT_TRUE(control_->HasPostCommitChanges());
  EXPECT_TRUE(control_->IsCommitFailed()) << "the broken condition";
}

}  // namespace

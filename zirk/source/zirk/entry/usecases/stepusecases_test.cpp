/*
 * Runs step use cases directly with a hand-built list of eleven parameters, then checks the
 * HRESULT, the caller's scope dictionary and the continuation in parameter 8. Call fills the list
 * from the fixture's scope, state and control and stores the method in a member, which is where
 * Continuation reads the outcome. The scope is created once per test, so what one call writes is
 * still there for the next.
 */
#include "entry/usecases/stepusecases.h"

#include "generation/testing/recordingregistry.h"
#include "steps/testing/steptest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using JuxLib::CJuxValue;

using UseCase = HRESULT (*)(JuxLib::CJuxObject*, JuxLib::CJuxTransaction*, JuxLib::CJuxMethod*);

class StepUseCasesTest : public StepTest {
 protected:
  // A view step's page is written through the recording page control.
  static void SetUpTestSuite() { UseWritingRecordingControls(); }

  static constexpr ObjectId kEntryType = JuxLib::MakeId(1, 9980);

  void SetUp() override {
    StepTest::SetUp();
    JuxLib::ModelBuilder b;
    // Call creates an aggregate of this type and sets its step text, so the type has to be
    // committed before the first call.
    b.AggregateType(kEntryType, "UseCaseStepEntry", {JuxId_steptext});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    scope_ = NewDictionary();
  }

  // Calls `use_case` for `step` as the kernel would from a frame at path
  // depth 1 entered with `enter_kind`; parameter 9 carries `text`.
  HRESULT Call(UseCase use_case, ObjectId step, const char* text, std::int64_t enter_kind) {
    JuxLib::CJuxAggregate entry = JuxLib::CJuxAggregate::Create(Object(kEntryType));
    entry.SetAttributeValue(Object(JuxId_steptext), JuxLib::CJuxString::FromCStr(text));
    // Parameters count from 1: scope_ is parameter 1, enter_kind 7, entry 9 and the control 10.
    // Parameter 8 starts as kLeaveToNext, so a step that leaves it alone still reads as that
    // value.
    std::vector<CJuxValue> parameters = {
        scope_,
        CJuxValue(),
        Object(kThing),
        List({JuxLib::CJuxInteger::FromInt64(0), JuxLib::CJuxInteger::FromInt64(2)}),
        state_,
        JuxLib::CJuxInteger::FromInt64(1),
        JuxLib::CJuxEnum::FromInt64(enter_kind),
        JuxLib::CJuxEnum::FromInt64(kLeaveToNext),
        entry,
        JuxLib::CJuxInterface::FromPointer(control_->AsUnknown()),
        JuxLib::CJuxInteger::FromInt64(0)};
    method_ = JuxLib::MakeMethod(JuxLib::CJuxObject(), JuxLib::CJuxObject(), {}, parameters);
    JuxLib::CJuxObject object = Object(step);
    return use_case(&object, &transaction_, &method_);
  }

  std::int64_t Continuation() const { return JuxLib::GetParameterValue(method_, 8).ToInteger(); }

  JuxLib::CJuxDictionary scope_;
  JuxLib::CJuxMethod method_;
};

TEST_F(StepUseCasesTest, StepTextsRunOverTheCallersScopeAndKeepItsContinuation) {
  struct Case {
    const char* name;
    UseCase use_case;
    const char* text;
    const char* variable;
    std::int64_t value;
  };
  // In the first text b becomes 2 only if a = 1 has already run and is visible to the second
  // assignment.
  const Case cases[] = {
      {"call", OVTZIRKCallStep, "a = 1, b = a + 1", "b", 2},
      {"parameter", OVTZIRKSetParameterStep, "c = 3", "c", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Call(c.use_case, kThing, c.text, kStepExecute), S_OK);
    EXPECT_EQ(scope_.GetEntryValue(c.variable).ToInteger(), c.value);
    EXPECT_EQ(Continuation(), kLeaveToNext);
  }
  // -2147024809 is 0x80070057 read as a signed 32-bit number, which is E_INVALIDARG.
  EXPECT_EQ(Call(OVTZIRKRaiseStep, kThing, "-2147024809", kStepExecute), E_INVALIDARG);
}

TEST_F(StepUseCasesTest, AClassStepHandsItsContinuationBack) {
  // Parameter 8 goes in as kLeaveToNext, so kLeaveDetach can only have been written by the use
  // case.
  EXPECT_EQ(Call(OVTZIRKProcessApplicationViewStep, kView, "", kStepExecute), S_OK);
  EXPECT_EQ(Continuation(), kLeaveDetach) << "the view went to the browser";
  EXPECT_EQ(Call(OVTZIRKProcessApplicationViewStep, kView, "", kStepAttach), S_OK);
  EXPECT_EQ(Continuation(), kLeaveToNext) << "the answer came back";
}

TEST_F(StepUseCasesTest, WithoutAStepNothingRuns) {
  JuxLib::CJuxMethod method;
  EXPECT_EQ(OVTZIRKProcessIf(nullptr, &transaction_, &method), E_POINTER);
}

}  // namespace

/*
 * Checks both time travel use cases against a real CZIRKControl that an EngineState makes the
 * thread's running request. A test sets time travel on the control, calls Run with the request
 * value and then Call, and reads the answer from the stored method's parameters or from the
 * control itself. Without Run there is no engine state from the fixture, which is the case outside
 * a request.
 */
#include "entry/usecases/timetravelusecases.h"

#include "h/juxequal.h"
#include "h/juxrefs.h"
#include "request/zirkcontrol.h"
#include "steps/state/engstate.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

using UseCase = HRESULT (*)(CJuxObject*, CJuxTransaction*, CJuxMethod*);

CJuxValue PastDate() {
  return JuxLib::CJuxDateTime::FromDateTime(WytGuiBase::DateTime{2019, 3, 4, 5, 6, 7});
}

class TimeTravelTest : public testing::Test {
 protected:
  TimeTravelTest() : control_(ComObject<CZIRKControl>::Create()) {}

  // Makes `request` the thread's running request until Stop.
  void Run(const CJuxValue& request) {
    // emplace destroys a state that is already held before it builds the new one, so a second Run
    // replaces the first request.
    running_.emplace(S_OK, transaction_, request, CJuxObject(), "IIS", 0);
  }
  void Stop() { running_.reset(); }
  CJuxValue ControlValue(CZIRKControl* control) {
    return JuxLib::CJuxInterface::FromPointer(control->AsUnknown());
  }

  // Calls `use_case` with two parameters holding "untouched".
  HRESULT Call(UseCase use_case) {
    // The marker is neither a boolean nor a date, so a parameter that still holds it was not set
    // by the use case.
    const CJuxValue untouched = JuxLib::CJuxString::FromCStr("untouched");
    method_ = JuxLib::MakeMethod(CJuxObject(), CJuxObject(), {}, {untouched, untouched});
    return use_case(&object_, &transaction_, &method_);
  }
  CJuxValue Parameter(std::uint32_t index) const {
    return JuxLib::GetParameterValue(method_, index);
  }
  bool IsUntouched(std::uint32_t index) const {
    return std::string_view(JuxLib::CJuxString::GetChars(Parameter(index))) == "untouched";
  }

  ComPtr<ComObject<CZIRKControl>> control_;
  CJuxObject object_;
  CJuxTransaction transaction_{CJuxTransaction::kCreateNew};
  CJuxMethod method_;
  // Declared last and so destroyed first, while the control and the transaction it was built from
  // still exist.
  std::optional<EngineState> running_;
};

TEST_F(TimeTravelTest, OutsideARequestTheAnswerIsFalseAndBlank) {
  EXPECT_EQ(Call(OVTZIRKIsInTimeTravel), S_OK);
  EXPECT_FALSE(Parameter(1).GetBooleanOr(false));
  EXPECT_TRUE(JuxLib::IsEmptyValue(Parameter(2)));
  EXPECT_EQ(Call(OVTZIRKEndTimeTravel), S_OK);

  Run(CJuxValue());  // an engine state without a request object
  EXPECT_EQ(Call(OVTZIRKIsInTimeTravel), S_OK);
  EXPECT_FALSE(Parameter(1).GetBooleanOr(false));
  EXPECT_EQ(Call(OVTZIRKEndTimeTravel), S_OK);
}

TEST_F(TimeTravelTest, AnswersTheRequestsDateUntilItIsEnded) {
  control_->SetTimeTravel(PastDate(), true);
  Run(ControlValue(control_.Get()));
  EXPECT_EQ(Call(OVTZIRKIsInTimeTravel), S_OK);
  EXPECT_TRUE(Parameter(1).GetBooleanOr(false));
  EXPECT_TRUE(JuxLib::KernelValuesEqual(Parameter(2), PastDate(), transaction_));

  EXPECT_EQ(Call(OVTZIRKEndTimeTravel), S_OK);
  // The use case must have changed the control itself, not only what the next query answers.
  EXPECT_FALSE(control_->IsInTimeTravel());
  EXPECT_EQ(Call(OVTZIRKIsInTimeTravel), S_OK);
  EXPECT_FALSE(Parameter(1).GetBooleanOr(false));
  EXPECT_TRUE(JuxLib::IsEmptyValue(Parameter(2)));
}

TEST_F(TimeTravelTest, NowIsADateWithoutTimeTravel) {
  // The date is stored with the flag off, which shows that the two are reported independently:
  // false in parameter 1, the date in parameter 2.
  control_->SetTimeTravel(PastDate(), false);
  Run(ControlValue(control_.Get()));
  EXPECT_EQ(Call(OVTZIRKIsInTimeTravel), S_OK);
  EXPECT_FALSE(Parameter(1).GetBooleanOr(false));
  EXPECT_TRUE(JuxLib::KernelValuesEqual(Parameter(2), PastDate(), transaction_));
}

TEST_F(TimeTravelTest, AChildControlAnswersAndEndsItsRequestsTimeTravel) {
  // Time travel is set on the parent alone, and the child created from it becomes the running
  // request. The child must report the parent's flag, and ending it through the child must clear
  // flag and date on the parent.
  control_->SetTimeTravel(PastDate(), true);
  ComPtr<IOVTZIRKControlAccess> child;
  ASSERT_EQ(control_->CreateControl(child.Put()), S_OK);
  CZIRKControl* child_control = nullptr;
  ASSERT_EQ(child->GetControl(&child_control), S_OK);
  Run(ControlValue(child_control));
  EXPECT_EQ(Call(OVTZIRKIsInTimeTravel), S_OK);
  EXPECT_TRUE(Parameter(1).GetBooleanOr(false));
  EXPECT_EQ(Call(OVTZIRKEndTimeTravel), S_OK);
  EXPECT_FALSE(control_->IsInTimeTravel());
  EXPECT_TRUE(JuxLib::IsEmptyValue(control_->GetTimeTravelDate()));
}

TEST_F(TimeTravelTest, ARequestObjectWithoutAControlSetsNothing) {
  // A string is a value but gives no control, so attaching fails, whereas the empty value in the
  // first test counts as no request and succeeds.
  Run(JuxLib::CJuxString::FromCStr("no control"));
  const HRESULT hr = Call(OVTZIRKIsInTimeTravel);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_TRUE(IsUntouched(1));
  EXPECT_TRUE(IsUntouched(2));
  // Both use cases return the attach failure unchanged, so the codes are equal.
  EXPECT_EQ(Call(OVTZIRKEndTimeTravel), hr);
}

}  // namespace

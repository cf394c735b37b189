#include "steps/errorapplication.h"

#include "steps/testing/steptest.h"

#include <gtest/gtest.h>

namespace {

class ErrorApplicationTest : public StepTest {};

TEST_F(ErrorApplicationTest, TheErrorApplicationIsTakenFromTheRequestWhenItRuns) {
  EXPECT_FALSE(app_.HasErrorApplication());
  control_->ErrorApplication() = Object(kPlainApp);
  control_->ErrorApplicationArguments() = NewDictionary();
  EXPECT_TRUE(app_.HasErrorApplication());
  // Without an engine state on the thread there is nothing to run it on:
  // the failure stays the answer, and the application is used up.
  EXPECT_EQ(RunErrorApplication(app_, E_ACCESSDENIED), E_ACCESSDENIED);
  EXPECT_FALSE(app_.HasErrorApplication());
  EXPECT_TRUE(JuxLib::IsNullValue(control_->ErrorApplicationArguments()));
}

TEST_F(ErrorApplicationTest, WithoutARequestTheAdapterAnswersEmpty) {
  APPControl unbound;
  EXPECT_FALSE(unbound.HasErrorApplication());
  EXPECT_TRUE(JuxLib::IsNullValue(unbound.GetDispatcher()));
  EXPECT_EQ(unbound.GetUIParameterList().GetValueCount(), 0u);
  EXPECT_TRUE(unbound.GetUIParameterList().IsArray());
  WytGuiBase::AnsiStr value;
  EXPECT_EQ(unbound.GetFormValue("a", &value), E_POINTER);
  EXPECT_EQ(RunErrorApplication(unbound, E_FAIL), E_FAIL);
}

}  // namespace

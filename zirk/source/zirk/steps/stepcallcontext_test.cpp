/*
 * Checks that InitStepCallContext links the transaction and method and binds the adapter to the
 * request object, and what remains when there is none.
 */
#include "steps/stepcallcontext.h"

#include "h/juxvaluearray.h"
#include "juxlib/method.h"
#include "request/zirkcontrol.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

JuxLib::CJuxMethod StepMethod(const CJuxValue& request) {
  std::vector<CJuxValue> parameters(11);
  // Parameter 10 in the kernel's numbering, which starts at 1.
  parameters[9] = request;
  return JuxLib::MakeMethod(CJuxObject(), CJuxObject(), {}, std::move(parameters));
}

TEST(StepCallContextTest, BindsTheRequestOfParameterTen) {
  auto control = ComObject<CZIRKControl>::Create();
  const CJuxValue request = JuxLib::CJuxInterface::FromPointer(control->AsUnknown());
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  StepCallContext context;
  // The one-element list around the request has to be looked through for the adapter to find the
  // control.
  EXPECT_EQ(InitStepCallContext(context, transaction,
                                StepMethod(JuxLib::CJuxValueArray::FromValues(&request, 1))),
            S_OK);
  EXPECT_EQ(context.control.GetControl(), control.Get());
  EXPECT_EQ(context.transaction.GetImp(), transaction.GetImp());
  EXPECT_NE(context.method.GetImp(), nullptr);
}

TEST(StepCallContextTest, WithoutARequestTheAdapterStaysUnbound) {
  StepCallContext context;
  EXPECT_TRUE(
      FAILED(InitStepCallContext(context, JuxLib::CJuxTransaction(), StepMethod(CJuxValue()))));
  EXPECT_EQ(context.control.GetControl(), nullptr);
  // Using the unbound adapter is allowed and gives E_POINTER.
  EXPECT_EQ(context.control.MarkScriptWithoutRefresh(), E_POINTER);
}

}  // namespace

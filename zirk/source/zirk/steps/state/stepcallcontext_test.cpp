/*
 * Checks how a step call's parameters reach the StepCallContext and the frame built from it: with
 * a request object, without one, and with each kind of value a depth may have. No kernel step
 * runs; the methods are made by hand with eleven parameters.
 */
#include "steps/state/stepcallcontext.h"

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
  // Step parameters are numbered from 1 and the vector from 0, so parameter 10 sits at index 9.
  parameters[9] = request;
  return JuxLib::MakeMethod(CJuxObject(), CJuxObject(), {}, std::move(parameters));
}

TEST(StepCallContextTest, BindsTheRequestOfParameterTen) {
  auto control = ComObject<CZIRKControl>::Create();
  const CJuxValue request = JuxLib::CJuxInterface::FromPointer(control->AsUnknown());
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  StepCallContext context;
  // The request is wrapped in a one-element list to show that the adapter looks through it.
  EXPECT_EQ(InitStepCallContext(context, transaction,
                                StepMethod(JuxLib::CJuxValueArray::FromValues(&request, 1))),
            S_OK);
  EXPECT_EQ(context.control.GetControl(), control.Get());
  // The same implementation pointer means that the context is linked to the caller's transaction
  // and did not start one of its own.
  EXPECT_EQ(context.transaction.GetImp(), transaction.GetImp());
  EXPECT_NE(context.method.GetImp(), nullptr);
}

TEST(StepCallContextTest, WithoutARequestTheAdapterStaysUnbound) {
  StepCallContext context;
  EXPECT_TRUE(
      FAILED(InitStepCallContext(context, JuxLib::CJuxTransaction(), StepMethod(CJuxValue()))));
  EXPECT_EQ(context.control.GetControl(), nullptr);
  // An unbound adapter can still be called; it answers E_POINTER.
  EXPECT_EQ(context.control.MarkScriptWithoutRefresh(), E_POINTER);
}

TEST(StepCallContextTest, TheFrameIsTheOneTheParametersDescribe) {
  struct Case {
    const char* name;
    CJuxValue depth;
    std::uint32_t expected;
  };
  // The text "4" shows that only the tag counts: it is not parsed and reads as 0.
  const Case cases[] = {
      {"integer", JuxLib::CJuxInteger::FromInt64(3), 3},
      {"enumeration", JuxLib::CJuxEnum::FromInt64(2), 2},
      {"boolean", JuxLib::CJuxBoolean::FromBool(true), 1},
      {"text", JuxLib::CJuxString::FromCStr("4"), 0},
  };
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const JuxLib::CJuxDictionary scope = JuxLib::CJuxDictionary::Create();
    const JuxLib::CJuxDictionary global = JuxLib::CJuxDictionary::Create();
    const CJuxValue path[] = {JuxLib::CJuxInteger::FromInt64(7)};
    std::vector<CJuxValue> parameters = {scope,
                                         CJuxValue(),
                                         CJuxValue(),
                                         JuxLib::CJuxValueArray::FromValues(path, 1),
                                         global,
                                         c.depth,
                                         JuxLib::CJuxEnum::FromInt64(kStepAttach)};
    // The list above ends at parameter 7; this adds empty values up to 11. `c.depth` then stands
    // at index 5 (parameter 6, path depth) and index 10 (parameter 11, scope depth), so each case
    // covers both.
    parameters.resize(11);
    parameters[10] = c.depth;
    StepCallContext context;
    // Parameter 10 is empty, so the adapter stays unbound, yet the remaining parameters are stored
    // and are enough to build the frame.
    InitStepCallContext(context, transaction,
                        JuxLib::MakeMethod(CJuxObject(), CJuxObject(), {}, parameters));
    EngineStack& frame = GetStepEngineStack(context);
    // Equal addresses show that the second call returns the stored frame, so changes made to it by
    // one user are seen by the next.
    EXPECT_EQ(&GetStepEngineStack(context), &frame) << "built once";
    EXPECT_EQ(frame.path_depth, c.expected);
    EXPECT_EQ(frame.scope_depth, c.expected);
    EXPECT_EQ(frame.enter_kind.ToInteger(), kStepAttach);
    EXPECT_TRUE(frame.scope_dictionary == scope);
    EXPECT_TRUE(frame.global_dictionary == global);
    EXPECT_EQ(frame.index_path.GetValueCount(), 1u);
    EXPECT_EQ(frame.control, nullptr) << "no request object";
  }
}

}  // namespace

#include "steps/callcontextscope.h"

#include "h/juxrefs.h"
#include "steps/testing/steptest.h"

#include <gtest/gtest.h>

namespace {

class CallContextScopeTest : public StepTest {
 protected:
  JuxLib::CJuxValue Entry(std::uint32_t entry, const JuxLib::CJuxObject& type) {
    return transaction_.GetVariableValue(*JuxRef_TxVarCallContext(), entry, type);
  }
};

TEST_F(CallContextScopeTest, TheScopeSetsTheContextAndPutsBackWhatWasThere) {
  transaction_.SetVariable(*JuxRef_TxVarCallContext(), 2, *JuxRef_ObjectRef(), Object(kOtherThing));
  {
    CallContextScope scope;
    ASSERT_EQ(scope.Enter(transaction_, Object(kThing), Object(kView), List({Object(kApp)})), S_OK);
    const JuxLib::CJuxAggregate context =
        JuxLib::CJuxAggregate::FromValue(Entry(1, *JuxRef_CallContext()));
    EXPECT_TRUE(AggregateGetObject_ctxobject(context) == Object(kThing));
    EXPECT_TRUE(AggregateGetObject_ctxview(context) == Object(kView));
    EXPECT_TRUE(Entry(2, *JuxRef_ObjectRef()) == Object(kThing));
    EXPECT_EQ(scope.Enter(transaction_, Object(kThing), Object(kView), JuxLib::CJuxValue()),
              E_UNEXPECTED);
  }
  EXPECT_TRUE(JuxLib::IsEmptyValue(Entry(1, *JuxRef_CallContext())));
  EXPECT_TRUE(Entry(2, *JuxRef_ObjectRef()) == Object(kOtherThing));
}

}  // namespace

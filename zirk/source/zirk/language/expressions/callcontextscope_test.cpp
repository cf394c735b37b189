/*
 * Enters a call context and reads the transaction's entries while the guard lives and after it has
 * ended. Blocks and loop bodies bound the guard's life, so what follows them sees the restored
 * state. One test covers replacing and restoring, the other the optional attributes.
 */
#include "language/expressions/callcontextscope.h"

#include "h/juxrefs.h"
#include "steps/testing/steptest.h"

#include <gtest/gtest.h>

namespace {

class CallContextScopeTest : public StepTest {
 protected:
  // Reads through the fixture's transaction and not the guard's, so a test sees what was really
  // stored in the kernel's variable.
  JuxLib::CJuxValue Entry(std::uint32_t entry, const JuxLib::CJuxObject& type) {
    return transaction_.GetVariableValue(*JuxRef_TxVarCallContext(), entry, type);
  }
};

TEST_F(CallContextScopeTest, TheScopeSetsTheContextAndPutsBackWhatWasThere) {
  // Only entry 2 is filled beforehand, so one run covers both ways back: entry 1 has to be cleared
  // and entry 2 to regain its old value.
  transaction_.SetVariable(*JuxRef_TxVarCallContext(), 2, *JuxRef_ObjectRef(), Object(kOtherThing));
  {
    TransactionVariableGuard guard;
    ASSERT_EQ(CallContextScope::Enter(guard, transaction_, Object(kThing), Object(kView),
                                      List({Object(kApp)})),
              S_OK);
    const JuxLib::CJuxAggregate context =
        JuxLib::CJuxAggregate::FromValue(Entry(1, *JuxRef_CallContext()));
    EXPECT_TRUE(AggregateGetObject_ctxobject(context) == Object(kThing));
    EXPECT_TRUE(AggregateGetObject_ctxview(context) == Object(kView));
    EXPECT_TRUE(Entry(2, *JuxRef_ObjectRef()) == Object(kThing));
    // The refused call must leave the saved entries alone; the checks after the block would
    // otherwise find kThing in entry 2.
    EXPECT_EQ(CallContextScope::Enter(guard, transaction_, Object(kThing), Object(kView),
                                      JuxLib::CJuxValue()),
              E_UNEXPECTED);
  }
  EXPECT_TRUE(JuxLib::IsEmptyValue(Entry(1, *JuxRef_CallContext())));
  EXPECT_TRUE(Entry(2, *JuxRef_ObjectRef()) == Object(kOtherThing));
}

TEST_F(CallContextScopeTest, TheDisplayKindAndTheSecondObjectJoinOnlyWhenSet) {
  const struct {
    JuxLib::CJuxValue kind;
    JuxLib::CJuxObject second;
  } cases[] = {
      {JuxLib::CJuxValue(), JuxLib::CJuxObject()},
      {JuxLib::CJuxEnum::FromInt64(6), Object(kOtherThing)},
  };
  for (const auto& c : cases) {
    // A new guard for each pass, because a guard can be entered only once. It ends with the pass,
    // so the second case does not start from the first one's context.
    TransactionVariableGuard guard;
    ASSERT_EQ(CallContextScope::Enter(guard, transaction_, Object(kThing), Object(kView),
                                      JuxLib::CJuxValue(), c.kind, c.second),
              S_OK);
    const JuxLib::CJuxAggregate context =
        JuxLib::CJuxAggregate::FromValue(Entry(1, *JuxRef_CallContext()));
    // Kind and second object are both blank or both set in each case, so one flag serves for the
    // two.
    const bool set = JuxLib::HasValue(c.kind);
    EXPECT_EQ(context.HasAttributeValue(Object(JuxId_ctxdisplaykind)), set);
    EXPECT_EQ(context.HasAttributeValue(Object(JuxId_ctxsecondobject)), set);
    if (set) {
      EXPECT_EQ(AggregateGetEnum_ctxdisplaykind(context).ToInteger(), 6);
      EXPECT_TRUE(AggregateGetObject_ctxsecondobject(context) == Object(kOtherThing));
    }
    EXPECT_TRUE(AggregateGetObject_ctxobject(context) == Object(kThing));
  }
}

}  // namespace

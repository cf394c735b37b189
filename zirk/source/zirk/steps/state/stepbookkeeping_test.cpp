/*
 * Exercises step counting against the request's limit, the merging of objects to delete, the
 * restoring of saved transaction variables and the templatebranch lookup, using the fixture's
 * control, state dictionary and transaction. The counting tests preset the counter through
 * CountWith, so the limit is reached without running half a million steps. A refused step is
 * checked in two places: the journal's last error and the event 106 records, where both attempts
 * of CountStep show up.
 */
#include "steps/state/stepbookkeeping.h"

#include "h/juxrefs.h"
#include "h/transactionvariables.h"
#include "language/expressions/callcontextscope.h"
#include "steps/testing/steptest.h"

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;

class StepBookkeepingTest : public StepTest {
 protected:
  // Counts one step of the control with `limit` as "sys_maxstepspercall"
  // (none when null), the counter first set to `counter`.
  HRESULT CountWith(const CJuxValue* limit, std::uint32_t counter) {
    // A null `limit` does not remove an entry set by an earlier call; a test that needs it gone
    // must clear it, as the raised-limit test does.
    if (limit != nullptr) state_.SetEntryValue("sys_maxstepspercall", *limit);
    control_->StepCounter() = counter;
    return CountStep(control_.Get(), state_);
  }

  // Keeps the order of the records, so a test can check that AddStep's message comes before
  // AddStepWithLimit's.
  std::vector<std::string> EventMessages(int id) const {
    std::vector<std::string> messages;
    for (const nlohmann::json& record : event_log_.Records()) {
      if (record["id"] == id) messages.push_back(record["message"]);
    }
    return messages;
  }

  // `caller` is the counting function that refused the step; `limit` is the limit in force at that
  // moment, which may already have been raised.
  static std::string TooManySteps(const char* caller, const char* limit) {
    return std::string(caller) + ": too many steps per request; if more than " + limit +
           " steps are required the global variable sys_maxstepspercall must be set";
  }
};

TEST_F(StepBookkeepingTest, TheStepAfterTheLimitFailsAndEveryOneAfterIt) {
  EXPECT_EQ(CountWith(nullptr, 499999), S_OK) << "the 500000th step runs";
  EXPECT_EQ(control_->StepCounter(), 500000u);
  // The counter stands at 500000 and the dictionary holds no limit, so AddStep fails and the retry
  // with an empty value changes nothing and fails too. Each refused call therefore leaves two
  // events, four after the second one.
  EXPECT_TRUE(FAILED(CountStep(control_.Get(), state_)));
  EXPECT_EQ(control_->StepCounter(), 500000u) << "the counter stays at the limit";
  EXPECT_TRUE(FAILED(CountStep(control_.Get(), state_)));
  EXPECT_EQ(LastError(journal_), TooManySteps("AddStepWithLimit", "500000"));
  EXPECT_EQ(EventMessages(106),
            (std::vector<std::string>{
                TooManySteps("AddStep", "500000"), TooManySteps("AddStepWithLimit", "500000"),
                TooManySteps("AddStep", "500000"), TooManySteps("AddStepWithLimit", "500000")}));
}

TEST_F(StepBookkeepingTest, TheStateDictionaryRaisesTheLimitForTheRestOfTheRequest) {
  const JuxLib::CJuxInteger million = JuxLib::CJuxInteger::FromInt64(1000000);
  // With the counter at 500000 the plain AddStep is refused; the retry reads 1000000 from the
  // dictionary, raises the limit and counts the step.
  EXPECT_EQ(CountWith(&million, 500000), S_OK);
  EXPECT_EQ(control_->GetStepLimit(), 1000000u);
  // Without the entry, the next step can only pass if the control itself keeps the raised limit.
  state_.ClearEntry("sys_maxstepspercall");
  EXPECT_EQ(AddStep(*control_.Get()), S_OK) << "later steps count against the raised limit";
  control_->StepCounter() = 1000000;
  // The entry equals the limit already in force, so the retry gains nothing and its message gives
  // 1000000 instead of 500000.
  EXPECT_TRUE(FAILED(CountWith(&million, 1000000)));
  EXPECT_EQ(LastError(journal_), TooManySteps("AddStepWithLimit", "1000000"));
}

TEST_F(StepBookkeepingTest, LimitValuesAreCutTo32Bits) {
  struct Case {
    CJuxValue limit;
    std::uint32_t expected;
  };
  // 0x100000010 is 2^32 + 16, of which the low 32 bits leave 16. The few steps counted here stay
  // below that. An empty value sets no limit, so the 500000 set in the loop remains.
  const Case cases[] = {
      {JuxLib::CJuxInteger::FromInt64(-1), 4294967295u},
      {JuxLib::CJuxInteger::FromInt64(0x100000010), 16u},
      {CJuxValue(), 500000u},
  };
  for (const Case& c : cases) {
    // The limit outlasts each call, so without this reset the empty value would be checked against
    // the 16 of the case before it.
    control_->SetStepLimit(500000);
    EXPECT_EQ(AddStepWithLimit(control_.Get(), c.limit), S_OK) << c.expected;
    EXPECT_EQ(control_->GetStepLimit(), c.expected);
  }
  EXPECT_EQ(AddStepWithLimit(nullptr, cases[0].limit), E_POINTER);
  EXPECT_EQ(CountStep(nullptr, state_), E_POINTER);
}

TEST_F(StepBookkeepingTest, ObjectsToDeleteAreMergedOnce) {
  const JuxLib::CJuxObject& component = *JuxRef_TxVarEngine();
  const JuxLib::CJuxObject& object_list = *JuxRef_ObjectList();
  // The objects overlap on purpose: kThing is in both variables, and kOtherThing is in variable 9
  // and already in the state.
  ASSERT_EQ(transaction_.SetVariable(component, 9, object_list,
                                     List({Object(kThing), Object(kOtherThing)})),
            S_OK);
  ASSERT_EQ(
      transaction_.SetVariable(component, 7, object_list, List({Object(kApp), Object(kThing)})),
      S_OK);
  state_.SetEntry("sys_objectstodelete", List({Object(kOtherThing)}));

  EXPECT_EQ(frame_->MergeObjectsToDelete(), S_OK);
  const CJuxValue merged = state_.GetEntry("sys_objectstodelete");
  // The object already in the state stays first, then kThing from variable 9 and kApp from
  // variable 7 follow; the second kOtherThing and the second kThing are dropped.
  EXPECT_TRUE(merged == List({Object(kOtherThing), Object(kThing), Object(kApp)}));
}

TEST_F(StepBookkeepingTest, NothingToDeleteLeavesTheStateAlone) {
  EXPECT_EQ(frame_->MergeObjectsToDelete(), S_OK);
  EXPECT_FALSE(state_.TestEntry("sys_objectstodelete"));
}

TEST_F(StepBookkeepingTest, TransactionVariablesGoToTheKernelAction) {
  const JuxLib::ObjectId restore = JuxId_RestoreTransactionVariables;
  JuxLib::ActionRegistry::Get().Script(restore, [](JuxLib::ActionContext&) { return E_FAIL; });
  JuxLib::CJuxDictionary variables = NewDictionary();
  variables.SetEntryValue("count", JuxLib::CJuxInteger::FromInt64(3));
  JuxLib::CJuxDictionary saved = NewDictionary();
  saved.SetEntry("txvars", List({variables}));

  // The saved dictionary travels as its backup text. Its "txvars" list holds one dictionary, hence
  // the single value expected in the action's first argument.
  RestoreTransactionVariables(transaction_, saved.Backup().GetChars());
  RestoreTransactionVariables(transaction_, "damaged");
  const std::vector<JuxLib::RecordedCall> calls = JuxLib::ActionRegistry::Get().GetCalls(restore);
  ASSERT_EQ(calls.size(), 1u) << "a text that does not restore calls nothing";
  EXPECT_EQ(calls[0].arguments.at(0).GetValueCount(), 1u);
}

TEST_F(StepBookkeepingTest, TemplateBranchObjectsAreFound) {
  // One object with a value is enough: the two lists differ only in their second object, so
  // kOtherThing is the one that carries templatebranch. An empty value counts as a list without
  // objects.
  EXPECT_TRUE(ObjectListHasAttribute_templatebranch(List({Object(kThing), Object(kOtherThing)})));
  EXPECT_FALSE(ObjectListHasAttribute_templatebranch(List({Object(kThing), Object(kApp)})));
  EXPECT_FALSE(ObjectListHasAttribute_templatebranch(CJuxValue()));
  EXPECT_TRUE(CreateCallContextAggregate().GetTypeDefinition() == *JuxRef_CallContext());
}

}  // namespace

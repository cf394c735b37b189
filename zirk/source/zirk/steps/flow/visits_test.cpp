// An application run in process, like the demo's "visits": a TRANSACTION
// adds one to a counter of a folder, an IF chooses by the counter, a WHILE
// runs three rounds and a TRY catches a raised error. The request commits
// its transaction at its end; the counter goes up by one per run.
#include "h/juxrefs.h"
#include "juxlib/method.h"
#include "steps/scopes/transactionscope.h"
#include "steps/stack/engstack.h"
#include "steps/testing/steptest.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;

class VisitsTest : public StepTest {
 protected:
  static constexpr ObjectId kFolderClass = JuxLib::MakeId(1, 9970);
  static constexpr ObjectId kFolder = JuxLib::MakeId(1, 9971);
  static constexpr ObjectId kVisits = JuxLib::MakeId(1, 9972);
  static constexpr ObjectId kCount = JuxLib::MakeId(1, 9973);
  static constexpr ObjectId kChoose = JuxLib::MakeId(1, 9974);
  static constexpr ObjectId kRounds = JuxLib::MakeId(1, 9975);
  static constexpr ObjectId kCatch = JuxLib::MakeId(1, 9976);
  static constexpr ObjectId kEntryType = JuxLib::MakeId(1, 9977);
  static constexpr ObjectId kBranchAggregate = JuxLib::MakeId(1, 9978);
  // The last step: its kernel step method copies the application's
  // variables for the test.
  static constexpr ObjectId kProbeClass = JuxLib::MakeId(1, 9979);
  static constexpr ObjectId kProbe = JuxLib::MakeId(1, 9980);

  void SetUp() override {
    StepTest::SetUp();
    JuxLib::ModelBuilder b;
    // The folder's counter is an integer attribute of the model.
    b.Class(kFolderClass, "VisitedFolder", {JuxLib::Meta::kObject}, {JuxId_contsize});
    b.Object(kFolder, kFolderClass, "home");
    b.Object(kVisits, JuxId_WebApplication, "visits");
    b.Object(kCount, JuxId_TransactionStep, "count");
    b.Object(kChoose, JuxId_IfStep, "choose");
    b.Object(kRounds, JuxId_WhileStep, "rounds");
    b.Object(kCatch, JuxId_TryStep, "catch");
    b.Class(kProbeClass, "VisitsProbe", {JuxLib::Meta::kObject}, {});
    b.Object(kProbe, kProbeClass, "visitsprobe");
    b.AggregateType(kEntryType, "VisitsStepEntry", {JuxId_stepobject, JuxId_steptext});
    b.AggregateType(kBranchAggregate, "VisitsBranch",
                    {JuxId_conditiontext, JuxId_conditionarguments, JuxId_steps});
    b.Set(kFolder, JuxId_contsize, JuxLib::CJuxInteger::FromInt64(0));
    ASSERT_TRUE(b.Commit()) << b.GetError();

    StoreValues(kCount, JuxId_steps,
                List({Entry(JuxId_AttributeStep, "home.contsize = home.contsize + 1")}));
    StoreValues(kChoose, JuxId_ifbranches,
                List({Branch("home.contsize > 1", {Entry(JuxId_CallStep, "again = 1")})}));
    StoreValues(kChoose, JuxId_elsesteps, List({Entry(JuxId_CallStep, "again = 0")}));
    StoreValues(kRounds, JuxId_loopdefinition,
                Branch("rounds < 3", {Entry(JuxId_CallStep, "rounds = rounds + 1")}));
    StoreValues(kCatch, JuxId_steps, List({Entry(JuxId_RaiseStep, "-2147467259")}));
    StoreValues(kCatch, JuxId_catchsteps,
                List({Entry(JuxId_CallStep, "caught = sys_errornumber")}));
    StoreValues(kVisits, JuxId_steps,
                List({Entry(kCount), Entry(kChoose), Entry(JuxId_CallStep, "rounds = 0"),
                      Entry(kRounds), Entry(kCatch), Entry(kProbe)}));
    JuxLib::ActionRegistry::Get().Script(JuxId_StepMethod, [this](JuxLib::ActionContext& call) {
      const JuxLib::CJuxDictionary scope =
          JuxLib::CJuxDictionary::FromValue(JuxLib::GetParameterValue(call.method, 1));
      for (const char* name : {"again", "rounds", "caught"}) {
        seen_[name] = scope.GetEntryValue(name).ToInteger();
      }
      seen_["errors"] = scope.GetEntryValueCount("sys_errornumber");
      return S_OK;
    });
  }

  static CJuxAggregate Entry(ObjectId step, const char* text = nullptr) {
    CJuxAggregate entry = CJuxAggregate::Create(Object(kEntryType));
    entry.SetAttributeValue(Object(JuxId_stepobject), Object(step));
    if (text != nullptr) {
      entry.SetAttributeValue(Object(JuxId_steptext), JuxLib::CJuxString::FromCStr(text));
    }
    return entry;
  }

  static CJuxAggregate Branch(const char* condition, const std::vector<CJuxValue>& steps) {
    CJuxAggregate branch = CJuxAggregate::Create(Object(kBranchAggregate));
    branch.SetAttributeValue(Object(JuxId_conditiontext), JuxLib::CJuxString::FromCStr(condition));
    branch.SetAttribute(Object(JuxId_steps), List(steps));
    return branch;
  }

  // One request: the application on a root frame of a new transaction,
  // whose root is committed at the end.
  HRESULT Run(JuxLib::CJuxDictionary& global) {
    JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    global = NewDictionary();
    global.SetEntryValue("home", Object(kFolder));
    EngineStack* current = nullptr;
    HRESULT result = S_OK;
    {
      EngineStack root(&current, S_OK, transaction, &app_, Object(kFolder),
                       JuxLib::CJuxValueArray(), global);
      root.enter_kind = JuxLib::CJuxEnum::FromInt64(kStepExecute);
      CJuxValue continuation = JuxLib::CJuxEnum::FromInt64(kLeaveToNext);
      result = root.Process(Object(kVisits), CJuxValue(), continuation);
    }
    if (SUCCEEDED(result)) result = CommitTransactionScope(transaction, global, false, &app_, true);
    return result;
  }

  static std::int64_t Committed() {
    const JuxLib::CJuxTransaction reader(JuxLib::CJuxTransaction::kCreateNew);
    return Object(kFolder).GetAttributeValue(reader, Object(JuxId_contsize)).ToInteger();
  }

  std::map<std::string, std::int64_t> seen_;
};

TEST_F(VisitsTest, EachRunCommitsTheCounterOnce) {
  const struct {
    std::int64_t count;
    std::int64_t again;
  } runs[] = {{1, 0}, {2, 1}};
  for (const auto& run : runs) {
    JuxLib::CJuxDictionary global;
    ASSERT_EQ(Run(global), S_OK) << LastError(journal_);
    EXPECT_EQ(Committed(), run.count);
    EXPECT_EQ(seen_["again"], run.again);
    EXPECT_EQ(seen_["rounds"], 3);
    EXPECT_EQ(seen_["caught"], E_FAIL);
    EXPECT_EQ(seen_["errors"], 0) << "cleared after the catch";
  }
}

}  // namespace

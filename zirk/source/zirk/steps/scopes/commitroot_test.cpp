/*
 * Checks the root commit against a scripted kernel: which variables survive it, what is stored,
 * and what the running request is told. The fixture builds a small model of components and
 * variable objects and replaces the save and restore actions by scripts over its own members. A
 * test writes to the note, commits, and then compares the stored text, the recorded restore and
 * the flags of the control. Tests that look at the control must call Run first, because without an
 * engine state the commit has no request to inform.
 */
#include "steps/scopes/commitroot.h"

#include "h/juxrefs.h"
#include "juxlib/method.h"
#include "state/enginecacheregistry.h"
#include "state/enginestatecache.h"
#include "steps/state/engstate.h"
#include "steps/testing/scopetest.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::ObjectId;

// The note of ScopeTest, two components and three transaction-variable
// objects: kMine (kComponentA, 2) and kKept (kComponentB, 1), which the
// kernel's list of variables to keep names, and kOther (kComponentB, 2).
// The kernel's save answers `saved_` and its restore records what it gets.
class CommitRootTest : public ScopeTest {
 protected:
  static constexpr ObjectId kComponentA = JuxLib::MakeId(1, 9810);
  static constexpr ObjectId kComponentB = JuxLib::MakeId(1, 9811);
  static constexpr ObjectId kMine = JuxLib::MakeId(1, 9812);
  static constexpr ObjectId kKept = JuxLib::MakeId(1, 9813);
  static constexpr ObjectId kOther = JuxLib::MakeId(1, 9814);

  void SetUp() override {
    ScopeTest::SetUp();
    namespace Meta = JuxLib::Meta;
    JuxLib::ModelBuilder b;
    b.AddClassAttributes(Meta::kComponentObject,
                         {JuxId_txvariablelist, JuxId_txvariablekeep, JuxId_txvariableid});
    b.Object(kComponentA, Meta::kComponentObject, "componenta");
    b.Object(kComponentB, Meta::kComponentObject, "componentb");
    const struct {
      ObjectId id;
      // Component and number together are the key: kMine and kOther share the number 2, kKept and
      // kOther share the component, and no two share both.
      ObjectId component;
      std::int64_t number;
    } variables[] = {{kMine, kComponentA, 2}, {kKept, kComponentB, 1}, {kOther, kComponentB, 2}};
    for (const auto& v : variables) {
      b.Object(v.id, Meta::kComponentObject);
      b.Set(v.id, JuxId_objcomponent, Object(v.component));
      b.Set(v.id, JuxId_txvariableid, JuxLib::CJuxInteger::FromInt64(v.number));
    }
    // Both kKept and kOther are in the list set below, but only kKept carries the keep flag.
    b.Set(kKept, JuxId_txvariablekeep, JuxLib::CJuxBoolean::FromBool(true));
    b.Set(JuxId_KeptVariables, JuxId_txvariablelist, List({Object(kKept), Object(kOther)}));
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // The variables to keep are read once per cache life.
    EngineCache::RaiseVersion();
    // Raising the version and then checking it makes the caches start over, so a list read by an
    // earlier test cannot answer for this model.
    EngineCache::CheckVersion();

    // Chosen to tell near misses apart: (A, 1) has kMine's component but not its number, and (B,
    // 1) has kOther's component but not its number. No object owns (A, 1), so it never survives.
    saved_ = List({Variable(kComponentA, 1), Variable(kComponentA, 2), Variable(kComponentB, 1)});
    JuxLib::ActionRegistry& registry = JuxLib::ActionRegistry::Get();
    registry.Script(JuxId_SaveTransactionVariables, [this](JuxLib::ActionContext& call) {
      // Looked up at call time, so a test can make the save fail after SetUp has registered the
      // script.
      if (FAILED(save_result_)) return save_result_;
      return JuxLib::SetParameter(call.method, 1, CJuxObject(), saved_);
    });
    registry.Script(JuxId_RestoreTransactionVariables, [this](JuxLib::ActionContext& call) {
      // Engaged before the list is read, so a restore of nothing (an empty vector) differs from no
      // restore at all (no value).
      restored_.emplace();
      const CJuxValue list = JuxLib::GetParameter(call.method, 1);
      for (const CJuxValue* v = CJuxValueArray::GetData(list); v != JuxLib::ValueArrayEnd(list);
           ++v) {
        const CJuxDictionary variable = CJuxDictionary::FromValue(*v);
        // Recorded as component name and number, for instance "componenta/2".
        restored_->push_back(
            CJuxObject::FromValue(variable.GetEntryValue("swc")).GetName(transaction_).GetChars() +
            std::string("/") + std::to_string(variable.GetEntryValue("id").ToInteger()));
      }
      return S_OK;
    });
  }

  static CJuxValueArray List(const std::vector<CJuxValue>& values) {
    return CJuxValueArray::FromValues(values.data(), static_cast<std::uint32_t>(values.size()));
  }
  // A transaction-variable dictionary as the kernel's save hands it out.
  static CJuxDictionary Variable(ObjectId component, std::int64_t id) {
    CJuxDictionary variable = CJuxDictionary::Create();
    variable.SetEntryValue("swc", Object(component));
    variable.SetEntryValue("id", JuxLib::CJuxInteger::FromInt64(id));
    return variable;
  }

  // An engine state of the request, as the thread runs one.
  void Run() {
    // Built in place and kept in the fixture, so that the engine state lasts until the test ends.
    running_.emplace(S_OK, transaction_, JuxLib::CJuxInterface::FromPointer(control_->AsUnknown()),
                     CJuxObject(), CJuxValueArray(), state_);
    ASSERT_EQ(running_->GetAppControl().Attach(control_->AsUnknown()), S_OK);
  }

  CJuxValueArray saved_;
  // S_OK unless a test changes it; any failure here becomes the answer of the scripted save.
  HRESULT save_result_ = S_OK;
  std::optional<std::vector<std::string>> restored_;
  std::optional<EngineState> running_;
};

// Writes at the root and again two scopes deeper. The inner text must reach the store, and the
// depth must be 2 again, which needs each closed scope to be reopened.
TEST_F(CommitRootTest, TheCommitGoesThroughEveryScopeAndLeavesTheDepth) {
  Run();
  Write("root");
  ASSERT_EQ(transaction_.OpenScope(), S_OK);
  ASSERT_EQ(transaction_.OpenScope(), S_OK);
  Write("inner");
  bool modified = false;
  EXPECT_EQ(ProcessCommitRoot(transaction_, modified, false, false, CJuxValue()), S_OK);
  EXPECT_TRUE(modified);
  EXPECT_EQ(Stored(), "inner");
  EXPECT_EQ(transaction_.GetScopeDepth(), 2u);
  EXPECT_FALSE(restored_) << "a plain commit keeps no variables";
  EXPECT_TRUE(control_->IsCommitted());
  EXPECT_EQ(control_->CommitState().ToInteger(), 1);
  EXPECT_FALSE(control_->IsCommitFailed());
}

// Runs without an engine state, so only the store and the restore are compared. Each case writes
// its own name, which makes every commit visible in the store.
TEST_F(CommitRootTest, OnlyTheVariablesOfTheGivenObjectsSurviveTheCommit) {
  const struct {
    const char* what;
    bool keep_variables;
    std::vector<CJuxValue> objects;
    std::vector<std::string> surviving;
  } cases[] = {
      {"one object's", false, {Object(kMine)}, {"componenta/2"}},
      {"with the kernel's to keep", true, {Object(kMine)}, {"componenta/2", "componentb/1"}},
      {"the kernel's alone", true, {}, {"componentb/1"}},
      {"no object matches", false, {Object(kOther)}, {}},
  };
  for (const auto& c : cases) {
    // Cleared for each case, or a restore from the case before could pass for this one.
    restored_.reset();
    Write(c.what);
    bool modified = false;
    EXPECT_EQ(ProcessCommitRoot(transaction_, modified, c.keep_variables, false, List(c.objects)),
              S_OK)
        << c.what;
    EXPECT_EQ(Stored(), c.what);
    ASSERT_TRUE(restored_) << c.what;
    // The survivors come in the order of the saved list, not of the objects: (A, 2) before (B, 1).
    EXPECT_EQ(*restored_, c.surviving) << c.what;
  }
  restored_.reset();
  bool modified = false;
  Write("direct");
  // keep_variables is true on purpose: with it false and no objects the plain commit would be
  // taken and the direct one not reached.
  EXPECT_EQ(ProcessCommitRoot(transaction_, modified, true, true, CJuxValue()), S_OK);
  EXPECT_EQ(Stored(), "direct");
  EXPECT_FALSE(restored_) << "the direct commit keeps no variables";
}

// The failed save skips the commit, so the store still holds the fixture's "stored". The restore
// is called all the same, with an empty list, and the request gets both marks because the
// transaction was modified.
TEST_F(CommitRootTest, AFailedSaveCommitsNothingAndTheRequestLearnsOfTheFailure) {
  Run();
  save_result_ = E_ACCESSDENIED;
  Write("changed");
  bool modified = false;
  EXPECT_EQ(ProcessCommitRoot(transaction_, modified, false, false, List({Object(kMine)})),
            E_ACCESSDENIED);
  EXPECT_EQ(Stored(), "stored");
  ASSERT_TRUE(restored_);
  EXPECT_TRUE(restored_->empty());
  EXPECT_TRUE(control_->IsCommitFailed());
  EXPECT_TRUE(control_->IsCommitted()) << "the transaction held changes";
}

TEST_F(CommitRootTest, TheUseCaseMarksTheRequestOnlyAfterACommitOfChanges) {
  Run();
  // The unchanged round comes first, since the sound and the marks of a changed one would still be
  // there to spoil its checks.
  for (const bool changed : {false, true}) {
    if (changed) Write("changed");
    // A text as parameter 1 has to count as false; together with the blank objects this leads to
    // the plain commit.
    JuxLib::CJuxMethod method =
        JuxLib::MakeMethod(CJuxObject(), CJuxObject(), {},
                           {JuxLib::CJuxString::FromCStr("no boolean"), CJuxValue(), CJuxValue()});
    CJuxObject object;
    EXPECT_EQ(OVTZIRKCommitRoot(&object, &transaction_, &method), S_OK) << changed;
    EXPECT_EQ(control_->Sound().ToInteger(), changed ? 1 : 0) << changed;
    EXPECT_EQ(control_->IsRefreshPending(), changed) << changed;
    EXPECT_EQ(HasPendingChangesMarker(), changed) << changed;
  }
  EXPECT_EQ(Stored(), "changed");
  // Reads the marker straight from slot 2 of the engine's transaction variable.
  EXPECT_TRUE(transaction_.GetVariableValue(*JuxRef_TxVarEngine(), 2, *JuxRef_Boolean())
                  .GetBooleanOr(false));
}

}  // namespace

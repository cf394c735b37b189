/*
 * Tests of opening, committing and aborting transaction scopes, judged by the text a note object
 * shows inside the transaction and in the store, by the control's flags and by the trace lines.
 * The first fixture imitates a frame that enters and leaves scopes, keeping the "sys_scopes" list
 * in step with the transaction's depth. The second adds an engine state and a "sys_relock" list,
 * and runs the commit step's walk to the root with its two output flags. "stored" is the text the
 * note has before a test writes to it.
 */
#include "steps/scopes/transactionscope.h"

#include "h/juxrefs.h"
#include "steps/scopes/scopedictionaries.h"
#include "steps/stack/engstack.h"
#include "steps/state/engstate.h"
#include "steps/testing/scopetest.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxBoolean;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxInteger;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using Lines = std::vector<std::string>;

class TransactionScopeTest : public ScopeTest {
 protected:
  // A frame entering a scope: the scope is opened and its dictionary set.
  void Enter() {
    // The depth is read before the scope opens, because it is the index of the new dictionary. At
    // the root it is 0 and the list is empty, so the dictionary is appended; after opening it
    // would be 1, which lies beyond the empty list.
    const std::uint32_t depth = transaction_.GetScopeDepth();
    ASSERT_EQ(OpenTransactionScope(transaction_, true, false), S_OK);
    CJuxDictionary scope;
    ASSERT_EQ(SetScopeDictionary(state_, depth, scope, false), S_OK);
  }
  // A frame leaving its scope by committing or aborting it.
  void LeaveCommitting(bool full) {
    ASSERT_EQ(CommitTransactionScope(transaction_, state_, true, &app_, full), S_OK);
    // Once the scope has closed, the transaction's depth equals the number of dictionaries to
    // keep. Leaving depth 2 gives depth 1, and the list is cut to one entry.
    ASSERT_EQ(TruncScopeDictionaries(state_, transaction_.GetScopeDepth()), S_OK);
  }
  void LeaveAborting() {
    ASSERT_EQ(AbortTransactionScope(transaction_, state_, true, false), S_OK);
    ASSERT_EQ(TruncScopeDictionaries(state_, transaction_.GetScopeDepth()), S_OK);
  }
  std::uint32_t ScopeCount() const { return state_.GetEntryValueCount("sys_scopes"); }

  // The control's flags: committed, commit state, post-commit changes.
  struct Flags {
    bool committed;
    std::int64_t state;
    bool changes;
    bool operator==(const Flags&) const = default;
  };
  Flags ControlFlags() const {
    return {control_->IsCommitted(), control_->CommitState().ToInteger(),
            control_->HasPostCommitChanges()};
  }
};

TEST_F(TransactionScopeTest, NestedScopesKeepTheirChangesAndTheScopeListFollowsTheDepth) {
  // Each level writes its own text, so the text that is read later tells which scopes' changes are
  // still there: "root" at depth 0, "one" at depth 1 and "two" at depth 2.
  Write("root");
  Enter();
  Write("one");
  Enter();
  Write("two");
  EXPECT_EQ(ScopeCount(), 2u);

  LeaveAborting();
  EXPECT_EQ(transaction_.GetScopeDepth(), 1u);
  EXPECT_EQ(ScopeCount(), 1u);
  EXPECT_EQ(Text(transaction_), "one") << "the aborted scope's change is gone";

  Enter();
  Write("two again");
  LeaveCommitting(false);
  EXPECT_EQ(ScopeCount(), 1u);
  EXPECT_EQ(Text(transaction_), "two again") << "handed to the enclosing scope";
  EXPECT_EQ(Stored(), "stored");

  // This leaves depth 1 for the root, so the full commit carries on into the store. The earlier
  // commit only went from depth 2 to depth 1, which is why the store still had its old text.
  LeaveCommitting(true);
  EXPECT_EQ(transaction_.GetScopeDepth(), 0u);
  EXPECT_EQ(ScopeCount(), 0u);
  EXPECT_TRUE(state_.TestEntry("sys_scopes"));
  EXPECT_EQ(Stored(), "two again") << "the full commit reached the store";
  EXPECT_EQ(ControlFlags(), (Flags{true, 1, true}));
  // There is no ABORTTXFULL, because the abort left depth 2 for depth 1 and did not reach the
  // root.
  EXPECT_EQ(TraceTexts(), (Lines{"OPENTX", "OPENTX", "ABORTTX", "OPENTX", "COMMITTX", "COMMITTX",
                                 "COMMITTXFULL"}));
}

TEST_F(TransactionScopeTest, OpeningCanBeSkipped) {
  EXPECT_EQ(OpenTransactionScope(transaction_, false, true), S_OK);
  EXPECT_EQ(transaction_.GetScopeDepth(), 0u);
  EXPECT_TRUE(TraceTexts().empty());
}

// The "commit" entry: only a true boolean or a non-zero number leaves the
// root alone.
struct CommitEntryCase {
  const char* what;
  // No value means that the entry is not set at all, which differs from an entry set to false.
  std::optional<CJuxValue> value;
  bool keeps_root;
};

std::vector<CommitEntryCase> CommitEntryCases() {
  return {
      {"missing", std::nullopt, false},
      {"false", CJuxBoolean::FromBool(false), false},
      {"zero", CJuxInteger::FromInt64(0), false},
      {"a text", CJuxString::FromCStr("true"), false},
      {"true", CJuxBoolean::FromBool(true), true},
      {"a number", CJuxInteger::FromInt64(2), true},
  };
}

TEST_F(TransactionScopeTest, AbortingTheLastScopeAbortsTheRootUnlessCommitIsTrue) {
  for (const CommitEntryCase& c : CommitEntryCases()) {
    // Each case needs a fresh start, since the expected trace lines and texts are those of a
    // single case.
    Fresh();
    if (c.value) SetCommitEntry(*c.value);
    Write("root");
    Enter();
    Write("inner");
    LeaveAborting();
    // "inner" is gone in every case. Where the root is left alone its own change "root" remains;
    // otherwise the second abort drops that too and the stored text shows again.
    EXPECT_EQ(Text(transaction_), c.keeps_root ? "root" : "stored") << c.what;
    EXPECT_EQ(TraceTexts(), c.keeps_root ? (Lines{"OPENTX", "ABORTTX"})
                                         : (Lines{"OPENTX", "ABORTTX", "ABORTTXFULL"}))
        << c.what;
  }
}

TEST_F(TransactionScopeTest, AbortKeepingTheScopeLeavesItOpen) {
  Enter();
  Enter();
  Write("inner");
  // The kept scope is still nested, so the abort does not go on to the root although "commit" is
  // not set.
  EXPECT_EQ(AbortTransactionScope(transaction_, state_, false, true), S_OK);
  EXPECT_EQ(transaction_.GetScopeDepth(), 2u);
  EXPECT_EQ(Text(transaction_), "stored");
}

TEST_F(TransactionScopeTest, AFullCommitLeavesTheRootAloneWhileCommitIsTrue) {
  SetCommitEntry(CJuxBoolean::FromBool(true));
  // The true marker would set the post-commit flag if the commit went on into the store. The flags
  // stay unset because the operation returns before it gets that far.
  MarkPendingChanges(true);
  Enter();
  Write("inner");
  LeaveCommitting(true);
  EXPECT_EQ(Text(transaction_), "inner");
  EXPECT_EQ(Stored(), "stored") << "committed once, into the root only";
  EXPECT_EQ(ControlFlags(), (Flags{false, 0, false}));
  EXPECT_EQ(TraceTexts(), (Lines{"OPENTX", "COMMITTX"}));
}

// What a full commit that reaches the root tells the control.
struct FlagCase {
  const char* what;
  bool modified;
  // The marker has three states here: not set, set to false and set to true.
  std::optional<bool> marker;
  bool nested;  // the commit leaves a scope, else it starts at the root
  bool committed;
  bool changes;
};

TEST_F(TransactionScopeTest, AFullCommitAtTheRootSetsTheControlsFlags) {
  // `committed` follows `modified` in each row, whatever the marker says. `changes` follows the
  // marker where there is one and `modified` where there is none.
  const FlagCase cases[] = {
      {"unchanged", false, std::nullopt, true, false, false},
      {"unchanged with a true marker", false, true, true, false, true},
      {"changed", true, std::nullopt, true, true, true},
      {"changed with a false marker", true, false, true, true, false},
      {"changed with a true marker", true, true, true, true, true},
      {"changed at the root", true, std::nullopt, false, true, true},
      {"unchanged at the root", false, std::nullopt, false, false, false},
  };
  for (const FlagCase& c : cases) {
    Fresh();
    if (c.nested) Enter();
    if (c.modified) Write("changed");
    if (c.marker) MarkPendingChanges(*c.marker);
    EXPECT_EQ(CommitTransactionScope(transaction_, state_, false, &app_, true), S_OK) << c.what;
    EXPECT_EQ(transaction_.GetScopeDepth(), 0u) << c.what;
    // The commit state is 1 exactly when the committed flag is set, as every commit here succeeds;
    // otherwise it keeps its initial 0.
    EXPECT_EQ(ControlFlags(), (Flags{c.committed, c.committed ? 1 : 0, c.changes})) << c.what;
    EXPECT_EQ(Stored(), c.modified ? "changed" : "stored") << c.what;
    EXPECT_FALSE(HasPendingChangesMarker()) << c.what << ": a successful commit clears the marker";
  }
}

TEST_F(TransactionScopeTest, FlagsGoToThePreferredControlAndNeedOne) {
  ComPtr<IOVTZIRKControlAccess> access;
  ASSERT_EQ(control_->CreateControl(access.Put()), S_OK);
  CZIRKControl* child = nullptr;
  access->GetControl(&child);
  APPControl preferred;
  // The APPControl is attached to the child control, so its DataControl answers the child and the
  // flags must land there and not on the control that created it.
  ASSERT_EQ(preferred.Attach(access.Get()), S_OK);
  Write("changed");
  EXPECT_EQ(CommitTransactionScope(transaction_, state_, false, &preferred, true), S_OK);
  EXPECT_TRUE(child->IsCommitted());
  EXPECT_TRUE(child->HasPostCommitChanges());
  EXPECT_FALSE(control_->IsCommitted());

  Write("again");
  // Without an APPControl there is no control to tell. That is found out only after the root's
  // commit has succeeded, so the error comes back although the text is in the store.
  EXPECT_EQ(CommitTransactionScope(transaction_, state_, false, nullptr, true), E_POINTER);
  EXPECT_EQ(Stored(), "again") << "the commit itself went through";
  APPControl unbound;
  // Nothing was written since the last commit, so the marker alone makes a flag due and thereby
  // brings up the missing control.
  MarkPendingChanges(true);
  EXPECT_EQ(CommitTransactionScope(transaction_, state_, false, &unbound, true), E_POINTER);
}

TEST_F(TransactionScopeTest, ANestedFullCommitConsumesTheMarkerAndKeepsTheOtherSlots) {
  const CJuxValue doomed = JuxLib::CJuxValueArray::FromObject(Object(kNote));
  // These are other slots of the same transaction variable. Clearing the marker must empty its own
  // slot and leave these values as they were.
  for (const std::uint32_t slot : {7u, 9u}) {
    ASSERT_EQ(transaction_.SetVariable(*JuxRef_TxVarEngine(), slot, *JuxRef_ObjectList(), doomed),
              S_OK);
  }
  Enter();
  Enter();
  MarkPendingChanges(true);
  Write("inner");
  // The commit goes from depth 2 to depth 1 and is still nested there. It therefore clears the
  // marker but neither reaches the store nor sets a flag.
  EXPECT_EQ(CommitTransactionScope(transaction_, state_, false, &app_, true), S_OK);
  EXPECT_EQ(transaction_.GetScopeDepth(), 1u);
  EXPECT_FALSE(HasPendingChangesMarker());
  EXPECT_EQ(ControlFlags(), (Flags{false, 0, false}));
  for (const std::uint32_t slot : {7u, 9u}) {
    EXPECT_EQ(transaction_.GetVariable(*JuxRef_TxVarEngine(), slot, *JuxRef_ObjectList()), doomed)
        << slot;
  }
  EXPECT_EQ(Stored(), "stored");
}

// A running request: the engine state the thread's commits relock in.
class CommitScopesTest : public TransactionScopeTest {
 protected:
  void SetUp() override {
    TransactionScopeTest::SetUp();
    state_.SetEntry("sys_relock", JuxLib::CJuxValueArray::FromObject(Object(kNote)));
    // The engine state is built from transaction_ and state_, so the base class has to set those
    // up first. While it lives it is the state that a root commit finds for locking again.
    engine_.emplace(S_OK, transaction_, CJuxValue(), JuxLib::CJuxObject(), CJuxValue(), state_);
  }
  void TearDown() override {
    // The engine state goes before the base class takes down the transaction and the state it was
    // built from.
    engine_.reset();
    TransactionScopeTest::TearDown();
  }

  std::size_t Relocks() const {
    // Counts the recorded calls of the relock action, one for each object that was locked again.
    return JuxLib::ActionRegistry::Get().GetCalls(JuxId_Relock).size();
  }

  // The commit step's commit in a frame over `transaction`.
  HRESULT CommitScopes(const JuxLib::CJuxTransaction& transaction, bool walk_up, bool commit) {
    EngineStack frame(nullptr, S_OK, transaction, &app_, JuxLib::CJuxObject(),
                      JuxLib::CJuxValueArray(), state_);
    return CommitTransactionScopes(frame, walk_up, commit, committed_, changes_);
  }

  std::optional<EngineState> engine_;
  // Both flags are passed by reference and keep their values between calls of one test, which lets
  // a test see that `committed` is not reset while `changes` is worked out anew.
  bool committed_ = false;
  bool changes_ = false;
};

TEST_F(CommitScopesTest, WalkingUpCommitsEveryScopeAndKeepsTheDepth) {
  Write("root");
  Enter();
  Enter();
  Write("inner");
  // The walk commits depth 2, 1 and 0 and then opens two scopes again. Three levels are committed,
  // but the objects are locked only once, after the root.
  EXPECT_EQ(CommitScopes(transaction_, true, true), S_OK);
  EXPECT_EQ(transaction_.GetScopeDepth(), 2u);
  EXPECT_EQ(Stored(), "inner");
  EXPECT_FALSE(transaction_.IsModified());
  EXPECT_TRUE(committed_);
  EXPECT_TRUE(changes_);
  EXPECT_EQ(Relocks(), 1u);

  // Nothing was written in between, so `changes` falls back to false while `committed` stays true
  // from the first walk.
  EXPECT_EQ(CommitScopes(transaction_, true, true), S_OK);
  EXPECT_TRUE(committed_) << "never reset";
  EXPECT_FALSE(changes_);
}

TEST_F(CommitScopesTest, WithoutWalkingUpOnlyTheInnermostScopeIsCommitted) {
  Enter();
  Write("inner");
  // The scope is committed but not closed, so its change waits in the enclosing scope and no root
  // commit takes place. Closing it by hand below shows that the change was handed over.
  EXPECT_EQ(CommitScopes(transaction_, false, true), S_OK);
  EXPECT_EQ(transaction_.GetScopeDepth(), 1u);
  EXPECT_EQ(Stored(), "stored");
  EXPECT_FALSE(committed_);
  EXPECT_FALSE(changes_);
  EXPECT_EQ(Relocks(), 0u);
  ASSERT_EQ(transaction_.CloseScope(), S_OK);
  EXPECT_EQ(Text(transaction_), "inner");
}

TEST_F(CommitScopesTest, WalkingUpWithoutCommitAbortsEveryScope) {
  Write("root");
  Enter();
  Write("inner");
  // An abort reports no changes of its own, and each level works out `changes` anew. The flag can
  // be true at the end only because the marker is still readable at the root after the inner
  // scope's abort.
  MarkPendingChanges(true);
  EXPECT_EQ(CommitScopes(transaction_, true, false), S_OK);
  EXPECT_EQ(transaction_.GetScopeDepth(), 1u);
  EXPECT_EQ(Text(transaction_), "stored");
  EXPECT_FALSE(committed_);
  EXPECT_TRUE(changes_) << "the marker's word";
  EXPECT_EQ(Relocks(), 1u);
}

TEST_F(CommitScopesTest, AFalseMarkerHidesTheChanges) {
  Write("root");
  MarkPendingChanges(false);
  EXPECT_EQ(CommitScopes(transaction_, false, true), S_OK);
  // `committed` goes by what the root really held, so the marker has no say in it.
  EXPECT_TRUE(committed_);
  EXPECT_FALSE(changes_);
}

TEST_F(CommitScopesTest, ARootCommitClearsThePendingChangesMarker) {
  Write("root");
  MarkPendingChanges(true);
  EXPECT_EQ(CommitScopes(transaction_, false, true), S_OK);
  EXPECT_TRUE(changes_);
  EXPECT_FALSE(HasPendingChangesMarker());

  // Three commits follow one another: the first answers from the marker, the second from the
  // root's own change, and the third finds neither and answers false.
  Write("again");
  EXPECT_EQ(CommitScopes(transaction_, false, true), S_OK);
  EXPECT_TRUE(changes_) << "the root's own answer once the marker is gone";
  EXPECT_EQ(CommitScopes(transaction_, false, true), S_OK);
  EXPECT_FALSE(changes_) << "no old changes reported";
}

TEST_F(CommitScopesTest, AFailedRootCommitRelocksNothing) {
  JuxLib::CJuxTransaction none;
  // A transaction without a value fails in its first commit. The walk returns right there, before
  // the step that locks the objects again.
  EXPECT_EQ(CommitScopes(none, true, true), E_POINTER);
  EXPECT_EQ(Relocks(), 0u);
}

TEST_F(CommitScopesTest, WithoutAnEngineStateNothingIsRelocked) {
  // With the engine state gone the root commit still succeeds, and having nothing to lock in
  // counts as success too.
  engine_.reset();
  EXPECT_EQ(CommitScopes(transaction_, true, true), S_OK);
  EXPECT_EQ(Relocks(), 0u);
}

TEST_F(CommitScopesTest, AbortingTheRootAbortsEveryLevelAndKeepsTheDepth) {
  Write("root");
  Enter();
  Write("one");
  Enter();
  Write("two");
  // The walk aborts depth 2, 1 and 0, so the texts "two", "one" and "root" all go, and both scopes
  // are open again at the end.
  EXPECT_EQ(AbortRootTransaction(transaction_), S_OK);
  EXPECT_EQ(transaction_.GetScopeDepth(), 2u);
  EXPECT_FALSE(transaction_.IsModified());
  EXPECT_EQ(Text(transaction_), "stored");
}

TEST_F(CommitScopesTest, RelocksEachObjectInOrderWhateverTheKernelAnswers) {
  constexpr JuxLib::ObjectId kOther = JuxLib::MakeId(1, 9804);
  JuxLib::ModelBuilder b;
  b.Object(kOther, kNoteClass, "other");
  ASSERT_TRUE(b.Commit()) << b.GetError();
  JuxLib::CJuxValueArray objects;
  objects.Append(Object(kNote));
  objects.Append(CJuxString::FromCStr("no object"));
  objects.Append(Object(kOther));
  state_.SetEntry("sys_relock", objects);
  // Every relock call fails, so the second recorded call proves that a failure does not end the
  // loop, and S_OK proves that it is not passed on.
  JuxLib::ActionRegistry::Get().Script(JuxId_Relock, [](JuxLib::ActionContext&) { return E_FAIL; });

  EXPECT_EQ(CommitAndRelock(*engine_), S_OK);
  const std::vector<JuxLib::RecordedCall> calls =
      JuxLib::ActionRegistry::Get().GetCalls(JuxId_Relock);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].target, Object(kNote));
  EXPECT_EQ(calls[1].target, Object(kOther));
  ASSERT_EQ(calls[0].arguments.size(), 4u);
  // The fallback given to GetBooleanOr is the opposite of the expected value, so an argument that
  // holds no boolean fails the test instead of passing by chance.
  EXPECT_EQ(calls[0].arguments[0].GetBooleanOr(true), false);
  EXPECT_EQ(calls[0].arguments[1].GetBooleanOr(true), false);
  EXPECT_EQ(calls[0].arguments[2].GetBooleanOr(false), true);
  EXPECT_FALSE(JuxLib::HasValue(calls[0].arguments[3]));

  // Without the entry there is no element to visit. The number of recorded calls stays at 2 and
  // the answer is still S_OK.
  state_.ClearEntry("sys_relock");
  EXPECT_EQ(CommitAndRelock(*engine_), S_OK);
  EXPECT_EQ(JuxLib::ActionRegistry::Get().GetCalls(JuxId_Relock).size(), 2u);
}

}  // namespace

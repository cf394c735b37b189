/*
 * Exercises transactions against a loaded set of documents, mostly through the title of one
 * letter. A typical test writes that title in a transaction and compares what the transaction
 * reads with what a null transaction reads, which is the committed state. Since commits change the
 * store that the tests share, the fixture loads the documents again before a test runs. Other
 * tests cover backup texts, the errors of refused commits and restores, and variables.
 */
#include "juxlib/transaction.h"

#include "h/juxvaluearray.h"
#include "juxlib/juxobject.h"
#include "juxlib/juxruntime.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/testing/documents.h"
#include "juxlib/testing/session.h"
#include "juxlib/testing/texts.h"

#include <gtest/gtest.h>

#include <string>

namespace JuxLib {
namespace {

using Testing::Documents;

// Makes the object handle from its id alone; no transaction takes part.
CJuxObject TxObject(ObjectId id) { return Store::Get().MakeObject(id); }
using JuxLib::Testing::Chars;

// The committed title is "Dear Anna" at the start of a test, and the expectations below rest on
// that.
class TransactionTest : public ::testing::Test {
 protected:
  // Puts the store back to its starting state, so a title committed by one test does not reach the
  // next.
  void SetUp() override { Documents::Load(); }

  std::string Title(const CJuxTransaction& tx) const {
    return Chars(letter_.GetAttributeValue(tx, title_));
  }
  // A null transaction holds no changes of its own, so reading through it gives the committed
  // title.
  std::string CommittedTitle() const { return Title(CJuxTransaction()); }

  // Members are initialised before SetUp runs, so these handles are made before the documents are
  // loaded for the test.
  const CJuxObject letter_ = TxObject(Documents::kLetterObject);
  const CJuxObject title_ = TxObject(Documents::kTitle);
};

// Carries one changed attribute and one created object through a text into another transaction.
// The first transaction is released in between, so what the second one commits can only come from
// the text.
TEST_F(TransactionTest, BackupRestoreInAFreshTransactionAndCommit) {
  CJuxTransaction tx(CJuxTransaction::kCreateNew);
  ASSERT_EQ(letter_.SetAttribute(tx, title_, CJuxString::FromCStr("Dear Bob")), S_OK);
  const CJuxObject created = tx.CreateObject(TxObject(Documents::kFolder));
  ASSERT_TRUE(HasValue(created));
  const CJuxString backup = tx.Backup();
  ASSERT_EQ(backup.GetResult(), S_OK);
  // Assigning the null handle drops the last reference, and the uncommitted title goes with it.
  tx = CJuxTransaction();  // released: its changes are gone
  EXPECT_EQ(CommittedTitle(), "Dear Anna");

  CJuxTransaction fresh(CJuxTransaction::kCreateNew);
  ASSERT_EQ(fresh.Restore(backup), S_OK) << GetKernelError().text;
  EXPECT_EQ(Title(fresh), "Dear Bob");
  EXPECT_TRUE(fresh.IsCreated(created)) << "a restored object keeps its address";
  // The id of the restored object must stay taken; handing it out again would put two objects at
  // one address.
  EXPECT_NE(Store::Get().AllocateRuntimeId(), created.GetID());
  ASSERT_EQ(fresh.Commit(), S_OK);
  EXPECT_EQ(CommittedTitle(), "Dear Bob");
  EXPECT_TRUE(Store::Get().Exists(CJuxTransaction(), ObjectKey{created.GetID(), 0}));
  EXPECT_FALSE(fresh.IsModified());
}

// Also covers a commit right after an abort: it succeeds with nothing to apply, and the store
// keeps the old title.
TEST_F(TransactionTest, AbortDiscards) {
  CJuxTransaction tx(CJuxTransaction::kCreateNew);
  ASSERT_EQ(S_OK, letter_.SetAttribute(tx, title_, CJuxString::FromCStr("x")));
  EXPECT_TRUE(tx.IsModified());
  ASSERT_EQ(tx.Abort(), S_OK);
  EXPECT_FALSE(tx.IsModified());
  EXPECT_EQ(Title(tx), "Dear Anna");
  ASSERT_EQ(tx.Commit(), S_OK);
  EXPECT_EQ(CommittedTitle(), "Dear Anna");
}

// Follows one title through the scopes: "outer" in the root, "inner" above it, then back to
// "outer" after the abort. Only the last commit, made with no nested scope open, reaches the
// store.
TEST_F(TransactionTest, NestedScopes) {
  CJuxTransaction tx(CJuxTransaction::kCreateNew);
  // A new transaction has its root scope alone, and that one cannot be closed.
  EXPECT_EQ(tx.CloseScope(), E_UNEXPECTED);
  ASSERT_EQ(S_OK, letter_.SetAttribute(tx, title_, CJuxString::FromCStr("outer")));
  ASSERT_EQ(tx.OpenScope(), S_OK);
  EXPECT_TRUE(tx.IsClone());
  ASSERT_EQ(S_OK, letter_.SetAttribute(tx, title_, CJuxString::FromCStr("inner")));
  EXPECT_EQ(Title(tx), "inner");
  ASSERT_EQ(tx.Abort(), S_OK);
  EXPECT_EQ(Title(tx), "outer") << "abort drops the inner scope's changes only";

  // Abort emptied the nested scope but left it open, so this write still lands there and not in
  // the root.
  ASSERT_EQ(S_OK, letter_.SetAttribute(tx, title_, CJuxString::FromCStr("inner again")));
  ASSERT_EQ(tx.Commit(), S_OK);
  EXPECT_EQ(CommittedTitle(), "Dear Anna") << "an inner commit goes to the enclosing scope";
  // The commit above has already moved the title to the root, so closing the scope loses nothing.
  ASSERT_EQ(tx.CloseScope(), S_OK);
  EXPECT_FALSE(tx.IsClone());
  EXPECT_EQ(Title(tx), "inner again");

  ASSERT_EQ(tx.OpenScope(), S_OK);
  ASSERT_EQ(S_OK, letter_.SetAttribute(tx, title_, CJuxString::FromCStr("dropped")));
  // No commit came before this close, so the title "dropped" goes away with its scope.
  ASSERT_EQ(tx.CloseScope(), S_OK) << "closing drops what the scope still holds";
  EXPECT_EQ(Title(tx), "inner again");
  ASSERT_EQ(tx.Commit(), S_OK);
  EXPECT_EQ(CommittedTitle(), "inner again");
}

// Two live transactions change the same title without seeing each other. After the first commits,
// the second still reads its own value, while a third, which has no change of its own, reads the
// committed one.
TEST_F(TransactionTest, TransactionsAreIsolated) {
  CJuxTransaction first(CJuxTransaction::kCreateNew);
  CJuxTransaction second(CJuxTransaction::kCreateNew);
  ASSERT_EQ(S_OK, letter_.SetAttribute(first, title_, CJuxString::FromCStr("first")));
  ASSERT_EQ(S_OK, letter_.SetAttribute(second, title_, CJuxString::FromCStr("second")));
  const CJuxObject folder = first.CreateObject(TxObject(Documents::kFolder));
  EXPECT_EQ(Title(first), "first");
  EXPECT_EQ(Title(second), "second");
  EXPECT_FALSE(Store::Get().Exists(second, ObjectKey{folder.GetID(), 0}));
  ASSERT_EQ(first.Commit(), S_OK);
  EXPECT_EQ(Title(second), "second") << "its own change still wins";
  CJuxTransaction third(CJuxTransaction::kCreateNew);
  EXPECT_EQ(Title(third), "first");
  EXPECT_TRUE(Store::Get().Exists(third, ObjectKey{folder.GetID(), 0}));
}

// Creates one letter and deletes another in the same transaction, then checks that the store shows
// neither until the commit.
TEST_F(TransactionTest, CreateAndDeleteObjects) {
  CJuxTransaction tx(CJuxTransaction::kCreateNew);
  // CreateObject looks at the class of the object it is given, and that of a letter does not
  // derive from the object class.
  EXPECT_FALSE(HasValue(tx.CreateObject(letter_))) << "a letter is no class";
  const CJuxObject letter = tx.CreateObject(TxObject(Documents::kLetter));
  EXPECT_EQ(Address::FromID(letter.GetID()).minor, Meta::kRuntimeComponent);
  EXPECT_TRUE(tx.IsCreated(letter));
  // The object exists only in this transaction so far, so the title is kept with its creation and
  // must reach the store along with it.
  EXPECT_EQ(letter.SetAttribute(tx, title_, CJuxString::FromCStr("new")), S_OK);
  EXPECT_EQ(tx.Persist(letter), S_OK);
  EXPECT_EQ(tx.DeleteObject(letter_), S_OK);
  EXPECT_TRUE(tx.IsDeleted(letter_));
  // Reading a deleted object through the transaction answers an error value, not the committed
  // title.
  EXPECT_TRUE(FAILED(letter_.GetAttributeValue(tx, title_).GetResult()));
  EXPECT_EQ(CommittedTitle(), "Dear Anna");
  ASSERT_EQ(tx.Commit(), S_OK);
  EXPECT_FALSE(Store::Get().Exists(CJuxTransaction(), ObjectKey{Documents::kLetterObject, 0}));
  EXPECT_EQ(Chars(letter.GetAttributeValue(CJuxTransaction(), title_)), "new");
}

// The first half lets another transaction delete the letter before the change to its title is
// committed. The second half reloads the documents and reads the list of touched objects after a
// commit that succeeds.
TEST_F(TransactionTest, ACommitNamesWhatItTouchedAndRefusesAChangeToAnObjectDeletedMeanwhile) {
  CJuxTransaction tx(CJuxTransaction::kCreateNew);
  EXPECT_FALSE(tx.IsChanged(letter_, title_));
  ASSERT_EQ(letter_.SetAttribute(tx, title_, CJuxString::FromCStr("Dear Bob")), S_OK);
  EXPECT_TRUE(tx.IsChanged(letter_, title_));
  // Changes are recorded by attribute, so a new title does not make the note count as changed.
  EXPECT_FALSE(tx.IsChanged(letter_, TxObject(Documents::kNote)));
  CJuxTransaction deleting(CJuxTransaction::kCreateNew);
  ASSERT_EQ(deleting.DeleteObject(letter_), S_OK);
  ASSERT_EQ(deleting.Commit(), S_OK);
  // Cleared so that the error read below can only come from the refused commit.
  ClearKernelError();
  EXPECT_TRUE(FAILED(tx.Commit()));
  EXPECT_EQ(GetKernelError().error, Meta::kErrNoObject);
  EXPECT_TRUE(tx.IsModified()) << "the refused changes stay to be backed up";

  // The deletion was committed, so the letter has to be loaded again before it can be changed.
  Documents::Load();
  CJuxTransaction again(CJuxTransaction::kCreateNew);
  ASSERT_EQ(letter_.SetAttribute(again, title_, CJuxString::FromCStr("Dear Bob")), S_OK);
  ASSERT_EQ(again.Commit(), S_OK);
  EXPECT_FALSE(again.IsChanged(letter_, title_)) << "committed";
  // The type argument plays no part in the lookup, so a blank object will do.
  const CJuxValue touched = again.GetVariable(
      TxObject(Meta::kTxVarKernel), CJuxTransaction::kTouchedObjectsVariable, CJuxObject());
  ASSERT_EQ(touched.GetValueCount(), 1u);
  EXPECT_EQ(CJuxObject::FromValue(CJuxValueArray::GetData(touched)[0]).GetID(),
            Documents::kLetterObject);
  EXPECT_EQ(CommittedTitle(), "Dear Bob");
}

// The schema's answers are rebuilt over the whole store once they go, so a
// commit that changed nothing keeps them.
TEST_F(TransactionTest, OnlyACommitThatChangesSomethingRenewsTheSchemaAnswers) {
  const Store& store = Store::Get();
  const std::uint64_t before = store.GetSchemaGeneration();
  CJuxTransaction idle(CJuxTransaction::kCreateNew);
  ASSERT_EQ(idle.Commit(), S_OK);
  // The abort empties the root scope, so the commit after it is as idle as the first one and must
  // keep the generation too.
  CJuxTransaction aborted(CJuxTransaction::kCreateNew);
  ASSERT_EQ(letter_.SetAttribute(aborted, title_, CJuxString::FromCStr("Dear Bob")), S_OK);
  ASSERT_EQ(aborted.Abort(), S_OK);
  ASSERT_EQ(aborted.Commit(), S_OK);
  EXPECT_EQ(store.GetSchemaGeneration(), before);
  EXPECT_EQ(CommittedTitle(), "Dear Anna");

  CJuxTransaction writing(CJuxTransaction::kCreateNew);
  ASSERT_EQ(letter_.SetAttribute(writing, title_, CJuxString::FromCStr("Dear Bob")), S_OK);
  ASSERT_EQ(writing.Commit(), S_OK);
  // Changing a plain attribute of a document is enough to renew the generation; no class or
  // attribute definition has to change.
  EXPECT_NE(store.GetSchemaGeneration(), before);
  EXPECT_EQ(CommittedTitle(), "Dear Bob");
}

// Runs a table of unusable texts against a target that already holds a note. A case must fail with
// its own error and leave that note in place, which shows that Restore replaces the scopes only
// after its checks.
TEST_F(TransactionTest, RestoreRefusesWhatItCannotUse) {
  Testing::ScopedSession session;
  session.Set(Documents::kAnna);
  CJuxTransaction source(CJuxTransaction::kCreateNew);
  // A backup without changes is still a well-formed text, ending right after the header.
  const std::string empty = Chars(source.Backup());
  ASSERT_FALSE(empty.empty());
  EXPECT_EQ(empty.back(), '#');
  ASSERT_EQ(S_OK, letter_.SetAttribute(source, title_, CJuxString::FromCStr("changed")));
  const std::string backup = Chars(source.Backup());

  std::string damaged = backup;
  // Flips the lowest bit of the third character from the end. That character lies in the changes,
  // so the header stays intact and its checksum no longer fits.
  damaged[damaged.size() - 3] ^= 1;
  struct Case {
    const char* what;
    std::string text;
    // The user who restores, which need not be the one who made the backup; only the "another
    // user" case differs from Anna.
    ObjectId session;
    ObjectId error;
  } cases[] = {
      {"no changes", empty, Documents::kAnna, Meta::kErrRestoreNoChanges},
      {"another user", backup, Documents::kBob, Meta::kErrRestoreOtherUser},
      {"damaged", damaged, Documents::kAnna, Meta::kErrRestoreDamaged},
      {"cut", backup.substr(0, backup.size() / 2), Documents::kAnna, Meta::kErrRestoreDamaged},
      {"foreign", "JUXTX9;0;0#", Documents::kAnna, Meta::kErrRestoreDamaged},
      {"empty", "", Documents::kAnna, Meta::kErrRestoreDamaged},
  };
  for (const Case& c : cases) {
    // The kernel session writes and later reads the note, so the user of the case matters to
    // Restore alone.
    session.SetKernel();
    CJuxTransaction target(CJuxTransaction::kCreateNew);
    EXPECT_EQ(S_OK, letter_.SetAttribute(target, TxObject(Documents::kNote),
                                         CJuxString::FromCStr("kept")));
    session.Set(c.session);
    EXPECT_TRUE(FAILED(target.Restore(c.text))) << c.what;
    EXPECT_EQ(GetKernelError().error, c.error) << c.what;
    session.SetKernel();
    EXPECT_EQ(Chars(letter_.GetAttributeValue(target, TxObject(Documents::kNote))), "kept")
        << c.what << ": a refused restore changes nothing";
  }
}

// Shows that a text with a fitting user and checksum is still refused when the session could not
// make the change itself.
TEST_F(TransactionTest, RestoredChangesAreCheckedAsWrites) {
  // A text bound to bob that holds a change only an editor may make, as a
  // forger would write it.
  Testing::ScopedSession session;
  // The title is written before the session becomes Bob's, and Backup takes the user at the time
  // of its call. The text is thus bound to Bob while holding a change he has no right to make.
  CJuxTransaction source(CJuxTransaction::kCreateNew);
  ASSERT_EQ(letter_.SetAttribute(source, title_, CJuxString::FromCStr("forged")), S_OK);
  session.Set(Documents::kBob);
  const CJuxString forged = source.Backup();

  CJuxTransaction target(CJuxTransaction::kCreateNew);
  EXPECT_TRUE(FAILED(target.Restore(forged)));
  EXPECT_EQ(GetKernelError().error, Meta::kErrNoChangeAccess);
  // The target was empty before, so any change found here would have come from the refused text.
  EXPECT_FALSE(target.IsModified());
}

// Builds a list of two objects under number 7 by writing its elements in turn, and checks that the
// variable is found by component and number together.
TEST_F(TransactionTest, Variables) {
  CJuxTransaction tx(CJuxTransaction::kCreateNew);
  const CJuxObject component = TxObject(Meta::kTxVarKernel);
  const CJuxObject object_list = TxObject(Meta::Sys(40));
  EXPECT_FALSE(tx.HasVariableValue(component, 7, object_list));
  // An unset variable reads as a blank value, whose result is OLE_E_BLANK.
  EXPECT_EQ(tx.GetVariable(component, 7, object_list).GetResult(), OLE_E_BLANK);
  ASSERT_EQ(tx.SetVariableValue(component, 7, object_list, letter_, 0), S_OK);
  // The list holds one element by now, so index 1 equals the count and appends.
  ASSERT_EQ(tx.SetVariableValue(component, 7, object_list, TxObject(Documents::kFolderObject), 1),
            S_OK);
  EXPECT_TRUE(tx.HasVariableValue(component, 7, object_list));
  EXPECT_TRUE(tx.GetVariableValue(component, 7, object_list, 1) ==
              TxObject(Documents::kFolderObject));
  EXPECT_TRUE(tx.GetVariableTypeDefinition(component, 7) == object_list);
  EXPECT_FALSE(tx.HasVariableValue(TxObject(Meta::Sys(637)), 7, object_list))
      << "keyed by component";
  // The commit writes its own list of touched objects under the same component but number 28, so
  // number 7 is left alone.
  ASSERT_EQ(tx.Commit(), S_OK);
  EXPECT_TRUE(tx.HasVariableValue(component, 7, object_list)) << "commit leaves variables";
  ASSERT_EQ(tx.ClearVariable(component, 7), S_OK);
  EXPECT_FALSE(tx.HasVariableValue(component, 7, object_list));
}

// Stores a list of a text, a content and an aggregate with a content field, and expects two
// elements back: the text and the aggregate without its file.
TEST_F(TransactionTest, VariablesKeepNoContents) {
  constexpr ObjectId kFile = MakeId(500, 50);
  constexpr ObjectId kAttachment = MakeId(500, 51);
  // The loaded documents are extended by a content attribute and an aggregate type that pairs it
  // with the title, so one field must be emptied while the other survives.
  ModelBuilder b;
  b.SetEntry("attachment");
  b.Attribute(kFile, "file", Meta::kContentAttribute, Meta::Sys(21));
  b.AggregateType(kAttachment, "Attachment", {kFile, Documents::kTitle});
  ASSERT_TRUE(b.Commit()) << b.GetError();
  const CJuxContent content = CJuxRuntime::CreateContent();
  // Makes sure the value really is a content; otherwise nothing would be stripped.
  ASSERT_EQ(content.GetTag(), JuxTag::kContent);
  CJuxAggregate attachment = CJuxAggregate::Create(TxObject(kAttachment));
  ASSERT_EQ(attachment.SetAttributeValue(TxObject(kFile), content), S_OK);
  ASSERT_EQ(attachment.SetAttributeValue(title_, CJuxString::FromCStr("notes")), S_OK);
  CJuxValueArray list;
  ASSERT_EQ(S_OK, list.Append(CJuxString::FromCStr("kept")));
  ASSERT_EQ(S_OK, list.Append(content));
  ASSERT_EQ(S_OK, list.Append(attachment));

  CJuxTransaction tx(CJuxTransaction::kCreateNew);
  const CJuxObject component = TxObject(Meta::kTxVarKernel);
  ASSERT_EQ(tx.SetVariable(component, 9, CJuxObject(), list), S_OK);
  const CJuxValue stored = tx.GetVariable(component, 9, CJuxObject());
  ASSERT_EQ(stored.GetValueCount(), 2u);
  EXPECT_EQ(Chars(CJuxValueArray::GetData(stored)[0]), "kept");
  const CJuxAggregate kept = CJuxAggregate::FromValue(CJuxValueArray::GetData(stored)[1]);
  EXPECT_EQ(kept.GetAttribute(TxObject(kFile)).GetValueCount(), 0u);
  EXPECT_EQ(Chars(kept.GetAttributeValue(title_, 0)), "notes");
  // Stripping works on a copy, so the aggregate the caller passed still holds its file.
  EXPECT_EQ(attachment.GetAttribute(TxObject(kFile)).GetValueCount(), 1u)
      << "the caller's is unchanged";

  // A lone content strips down to a blank value: setting it succeeds, but the variable has no
  // value afterwards.
  ASSERT_EQ(tx.SetVariable(component, 10, CJuxObject(), content), S_OK);
  EXPECT_FALSE(tx.HasVariableValue(component, 10, CJuxObject()));
}

}  // namespace
}  // namespace JuxLib

/*
 * Exercises the store through object handles, transactions and sessions against a small model of
 * documents, folders, users and one grant. The fixture loads that model before each test, so a
 * test may commit changes, pin objects or reset the store and the next one still starts from the
 * same state. Reads and writes go through a transaction, an empty one standing for the committed
 * state, while the session supplies the user and language that decide access and names. Many tests
 * follow one pattern: read first so that cached answers exist, commit a change, then read again to
 * prove the old answers are gone.
 */
#include "juxlib/store.h"

#include "h/juxvaluearray.h"
#include "juxlib/juxobject.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/objectcache.h"
#include "juxlib/objectimp.h"
#include "juxlib/testing/documents.h"
#include "juxlib/testing/session.h"
#include "juxlib/testing/texts.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace JuxLib {
namespace {

using Testing::Documents;

// Makes a handle without asking whether the object exists. Tests rely on this to get handles for
// MakeId(500, 999), which the model does not contain, and to see how each call answers for it.
CJuxObject Obj(ObjectId id) { return Store::Get().MakeObject(id); }
using JuxLib::Testing::Chars;

// Googletest constructs the fixture before it calls SetUp, so the handle and the transaction below
// exist before the model is loaded. This works because a handle identifies an object by its key
// and reads the store as it is at the time of the call.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Documents::Load(); }

  CJuxObject letter_ = Obj(Documents::kLetterObject);
  // Changes stay in this transaction unless a test commits it, so what a test writes through tx_
  // is at first visible only to reads that pass tx_.
  CJuxTransaction tx_{CJuxTransaction::kCreateNew};
};

TEST_F(StoreTest, ClassesWithBaseClasses) {
  EXPECT_TRUE(letter_.HasClass(Obj(Documents::kDocument)).ToBoolean());
  EXPECT_TRUE(letter_.HasClass(Obj(Meta::kObject)).ToBoolean());
  EXPECT_FALSE(letter_.HasClass(Obj(Documents::kFolder)).ToBoolean());
  CJuxValueArray either;
  // A list of classes matches when one of them does: the letter is not a folder, but the second
  // entry is its own class, so the answer is true.
  ASSERT_EQ(S_OK, either.Append(Obj(Documents::kFolder)));
  ASSERT_EQ(S_OK, either.Append(Obj(Documents::kLetter)));
  EXPECT_TRUE(letter_.HasClass(either).ToBoolean());

  EXPECT_TRUE(letter_.GetClass() == Obj(Documents::kLetter));
  // IsClass follows base classes upwards only: a letter class is a document class, but not the
  // other way round.
  EXPECT_TRUE(Obj(Documents::kLetter).IsClass(Obj(Documents::kDocument)));
  EXPECT_FALSE(Obj(Documents::kDocument).IsClass(Obj(Documents::kLetter)));
  // The answer holds the derived class but not the class that was asked about.
  EXPECT_EQ(Store::Get().GetDerivedClasses(Documents::kDocument),
            std::vector<ObjectId>{Documents::kLetter});
  // The chain of classes ends here: the class of classes is an instance of itself, so code that
  // walks from an object to its class and on must not wait for an empty answer.
  EXPECT_TRUE(Obj(Meta::kObjectClass).GetClass() == Obj(Meta::kObjectClass));
}

TEST_F(StoreTest, AttributesGetSetAndHas) {
  const CJuxObject title = Obj(Documents::kTitle);
  const CJuxObject pages = Obj(Documents::kPages);
  EXPECT_EQ(Chars(letter_.GetAttributeValue(tx_, title)), "Dear Anna");
  EXPECT_TRUE(letter_.HasAttribute(tx_, pages).ToBoolean());
  EXPECT_FALSE(Obj(Documents::kFolderObject).HasAttribute(tx_, pages).ToBoolean());
  // The answer has three states, and ToBoolean alone cannot tell false from unset. The type is
  // therefore checked too: BOOLEAN for an existing object with or without the attribute, EMPTY for
  // an object that does not exist.
  EXPECT_EQ(letter_.HasAttribute(tx_, pages).GetType(), CJuxType::BOOLEAN);
  EXPECT_EQ(Obj(Documents::kFolderObject).HasAttribute(tx_, pages).GetType(), CJuxType::BOOLEAN);
  EXPECT_EQ(Obj(MakeId(500, 999)).HasAttribute(tx_, pages).GetType(), CJuxType::EMPTY)
      << "an object that does not exist answers unset, not false";
  EXPECT_TRUE(letter_.HasAttributeValue(tx_, pages, 0).ToBoolean());
  EXPECT_FALSE(letter_.HasAttributeValue(tx_, pages, 1).ToBoolean());

  // One element at a time: the count appends, an index replaces, blank removes.
  ASSERT_EQ(letter_.SetAttributeValue(tx_, pages, CJuxInteger::FromInt64(7), 1), S_OK);
  // The attribute starts as the one value 3. Writing 7 at index 1, the current count, gives 3, 7,
  // and this write at index 0 gives 5, 7. Removing index 0 further down shifts the rest, so 7 is
  // then read at index 0.
  ASSERT_EQ(letter_.SetAttributeValue(tx_, pages, CJuxString::FromCStr("5"), 0), S_OK);
  EXPECT_EQ(letter_.GetAttributeValueCount(tx_, pages), 2u);
  EXPECT_EQ(letter_.GetAttributeValue(tx_, pages, 0).ToInteger(), 5) << "text converted";
  EXPECT_EQ(letter_.GetAttributeValue(tx_, pages, 1).ToInteger(), 7);
  // With two values, index 2 would append, but index 5 would leave a gap and is refused. The list
  // stays as it was, as the following steps rely on.
  EXPECT_EQ(letter_.SetAttributeValue(tx_, pages, CJuxInteger::FromInt64(1), 5), DISP_E_BADINDEX);
  ASSERT_EQ(letter_.SetAttributeValue(tx_, pages, CJuxValue(), 0), S_OK);
  EXPECT_EQ(letter_.GetAttributeValue(tx_, pages, 0).ToInteger(), 7);
  // Reading past the end is no error as writing there is: it answers the blank result, the same as
  // a value that is not set.
  EXPECT_EQ(letter_.GetAttributeValue(tx_, pages, 3).GetResult(), OLE_E_BLANK);

  // Whole lists; an empty list clears.
  ASSERT_EQ(letter_.SetAttribute(tx_, pages, CJuxValueArray()), S_OK);
  EXPECT_EQ(letter_.GetAttributeValueCount(tx_, pages), 0u);
  EXPECT_FALSE(letter_.HasAttributeValue(tx_, pages).ToBoolean());
}

TEST_F(StoreTest, WritesThatDoNotFitAreRefused) {
  const CJuxObject title = Obj(Documents::kTitle);
  CJuxValueArray two;
  ASSERT_EQ(S_OK, two.Append(CJuxString::FromCStr("a")));
  ASSERT_EQ(S_OK, two.Append(CJuxString::FromCStr("b")));
  // Each row names the object, attribute and value of one write and the kernel error it must
  // raise. The error tells apart failures that the failed result alone would not: a value that
  // does not fit, an attribute the object does not have or cannot store, and an object that is
  // missing.
  struct Case {
    const char* what;
    CJuxObject object, attribute;
    CJuxValue value;
    ObjectId error;
  } cases[] = {
      {"two values for one", letter_, title, two, Meta::kErrInvalidValue},
      {"text into integer", letter_, Obj(Documents::kPages), CJuxString::FromCStr("x"),
       Meta::kErrInvalidValue},
      {"unknown object", letter_, Obj(Documents::kOwner), Obj(MakeId(500, 999)),
       Meta::kErrInvalidValue},
      {"attribute of another class", Obj(Documents::kFolderObject), title,
       CJuxString::FromCStr("x"), Meta::kErrNoAttribute},
      {"computed attribute", letter_, Obj(Meta::kObjAddress), CJuxString::FromCStr("x"),
       Meta::kErrNoAttribute},
      {"no such object", Obj(MakeId(500, 999)), title, CJuxString::FromCStr("x"),
       Meta::kErrNoObject},
  };
  for (const Case& c : cases) {
    // Cleared before each write so that an error left by the previous row cannot satisfy the check
    // for this one.
    ClearKernelError();
    EXPECT_TRUE(FAILED(c.object.SetAttribute(tx_, c.attribute, c.value))) << c.what;
    EXPECT_EQ(GetKernelError().error, c.error) << c.what;
  }
  EXPECT_EQ(Chars(letter_.GetAttributeValue(tx_, title)), "Dear Anna") << "nothing changed";
  // A refused write must not even mark the transaction as modified. The test on the title above
  // shows the value is intact, this one that no empty change was recorded.
  EXPECT_FALSE(tx_.IsModified());
  // Reads accept an empty transaction and answer from the committed state, but a write needs one
  // to hold its change.
  EXPECT_EQ(letter_.SetAttribute(CJuxTransaction(), title, CJuxValue()), E_POINTER);
}

TEST_F(StoreTest, MissingAttributeIsAnErrorOfItsOwn) {
  const CJuxValue value =
      Obj(Documents::kFolderObject).GetAttributeValue(tx_, Obj(Documents::kTitle));
  EXPECT_TRUE(FAILED(value.GetResult()));
  // The two results excluded here mean a value that is not set and a bad index. A caller must be
  // able to tell those from an attribute the class does not have without looking up the kernel
  // error.
  EXPECT_NE(value.GetResult(), OLE_E_BLANK);
  EXPECT_NE(value.GetResult(), DISP_E_BADINDEX);
  EXPECT_EQ(value.GetResult(), DISP_E_MEMBERNOTFOUND) << "told apart by its result alone";
  EXPECT_EQ(GetKernelError().error, Meta::kErrNoAttribute);
}

// A read of one value, of the count or of whether a value is set answers as
// the whole list does, whether the kernel stores the list, computes it or
// refuses the read.
TEST_F(StoreTest, ValueReadsAnswerAsTheirList) {
  Testing::ScopedSession session;
  const auto version = Store::Get().Resolve("JUX.1.500.1.100@2024-06-01T00:00:00");
  ASSERT_TRUE(version);
  const CJuxObject old_letter = Store::Get().MakeObject(*version);
  // Gives the pages two values, 3 and 9, one committed and one added in the transaction. The row
  // for changed attributes thus reads two set values and then, at index 2, one past the end.
  ASSERT_EQ(letter_.SetAttributeValue(tx_, Obj(Documents::kPages), CJuxInteger::FromInt64(9), 1),
            S_OK);
  // Each row picks a different way for the kernel to answer: stored lists, lists computed for the
  // object, a version that falls back to its object, and reads that fail. The user is part of the
  // row because the last one is refused only for Bob.
  struct Case {
    const char* what;
    ObjectId user;
    CJuxObject object;
    ObjectId attribute;
  } cases[] = {
      {"stored", Documents::kAnna, letter_, Documents::kTitle},
      {"changed in the transaction", Documents::kAnna, letter_, Documents::kPages},
      {"stored object", Documents::kAnna, letter_, Documents::kOwner},
      {"not set", Documents::kAnna, letter_, Documents::kNote},
      {"class", Documents::kAnna, letter_, Meta::kObjClass},
      {"address", Documents::kAnna, letter_, Meta::kObjAddress},
      {"component", Documents::kAnna, letter_, Meta::kObjComponent},
      {"version falls back", Documents::kAnna, old_letter, Documents::kPages},
      {"attribute of another class", Documents::kAnna, Obj(Documents::kFolderObject),
       Documents::kTitle},
      {"no such object", Documents::kAnna, Obj(MakeId(500, 999)), Documents::kTitle},
      {"refused", Documents::kBob, letter_, Documents::kTitle},
  };
  for (const Case& c : cases) {
    session.Set(c.user);
    const CJuxObject attribute = Obj(c.attribute);
    ClearKernelError();
    // The whole list is the yardstick for the single reads below. Its error is saved at once,
    // since the later calls may set or clear the kernel error.
    const CJuxValue list = c.object.GetAttribute(tx_, attribute);
    const ObjectId error = GetKernelError().error;
    // A successful read gives an array, even an empty one. A failed read gives a value that is no
    // array and carries the failure as its result.
    const bool read = list.IsArray();
    EXPECT_EQ(c.object.GetAttributeValueCount(tx_, attribute), list.GetValueCount()) << c.what;
    for (std::uint32_t index = 0; index < 3; ++index) {
      ClearKernelError();
      const CJuxValue value = c.object.GetAttributeValue(tx_, attribute, index);
      EXPECT_EQ(GetKernelError().error, error) << c.what;
      // For a list that was read, an index inside it expects that element and an index beyond it a
      // blank value. For a failed read, the failure itself is expected at every index: with one
      // title, index 0 gives the text and indexes 1 and 2 are blank, but for Bob all three are
      // denied.
      const CJuxValue expected =
          read ? (index < list.GetValueCount() ? CJuxValueArray::GetData(list)[index] : CJuxValue())
               : list;
      EXPECT_EQ(value.GetTag(), expected.GetTag()) << c.what << " " << index;
      EXPECT_EQ(value.GetResult(), expected.GetResult()) << c.what << " " << index;
      EXPECT_EQ(Chars(value), Chars(expected)) << c.what << " " << index;
      EXPECT_EQ(value.ToInteger(), expected.ToInteger()) << c.what << " " << index;
      const CJuxBoolean has = c.object.HasAttributeValue(tx_, attribute, index);
      // A failed read leaves the question of a set value unanswered, so the type is EMPTY rather
      // than a false that would look like a real answer.
      EXPECT_EQ(has.GetType(), read ? CJuxType::BOOLEAN : CJuxType::EMPTY) << c.what;
      EXPECT_EQ(has.ToBoolean(), read && HasValue(expected)) << c.what << " " << index;
    }
  }
}

TEST_F(StoreTest, IdentityNamesAndReferences) {
  EXPECT_EQ(letter_.GetID(), MakeId(500, 100));
  EXPECT_EQ(letter_.GetDomainMajorID(), 1u);
  EXPECT_EQ(letter_.GetDomainMinorID(), 500u);
  EXPECT_EQ(letter_.GetJuxstID(), 1u);
  EXPECT_EQ(letter_.GetObjID(), 100u);
  EXPECT_EQ(Chars(letter_.GetAddress()), "JUX.1.500.1.100");
  EXPECT_EQ(Chars(letter_.GetIdentification()), "JUX.1.500.1.100");
  // The full reference names the component with its domain, the short one only the component. Both
  // forms, the bare name and the address must lead back to the same object in the loop further
  // down.
  EXPECT_EQ(Chars(letter_.GetReference()), "TEST@1.500:letter");
  EXPECT_EQ(Chars(letter_.GetReference(false)), "TEST:letter");
  EXPECT_EQ(Chars(letter_.GetSimpleReference()), "TEST:letter");
  EXPECT_EQ(Chars(Obj(Meta::kObjName).GetReference()), "JUXSYSTEM@1.1:objname");
  // Objects of the system component leave out the component in the simple reference, while those
  // of other components keep it.
  EXPECT_EQ(Chars(Obj(Meta::kObjName).GetSimpleReference()), "objname");
  EXPECT_EQ(Chars(Obj(MakeId(500, 999)).GetReference()), "");

  const Store& store = Store::Get();
  for (const char* text : {"TEST@1.500:letter", "TEST:letter", "letter", "JUX.1.500.1.100"}) {
    const auto key = store.Resolve(text);
    ASSERT_TRUE(key) << text;
    EXPECT_EQ(key->id, Documents::kLetterObject) << text;
  }
  // These must fail rather than fall back to something close: a wrong domain, component, name or
  // object number, an empty text, and a date before the first version of the letter, which is from
  // 2024-01-01.
  for (const char* text : {"TEST@1.501:letter", "OTHER:letter", "TEST:nothing", "JUX.1.500.1.999",
                           "JUX.1.500.1.100@2023-01-01T00:00:00", ""}) {
    EXPECT_FALSE(store.Resolve(text)) << text;
  }
  // The second argument restricts the search to instances of a class, so a letter is not found
  // when a folder is asked for.
  EXPECT_EQ(store.FindByReference("TEST:letter", Documents::kFolder), 0);
  EXPECT_EQ(store.FindComponent("TEST@1.500"), Documents::kComponent);
  EXPECT_EQ(store.FindComponent("OVTZIRK@1.1001"), MakeId(1001, 1));

  Testing::ScopedSession session;
  // Names depend on the language of the session, not on the transaction: the same handle and
  // transaction give the German and then the English text.
  session.Set(Documents::kAnna, Documents::kGerman);
  EXPECT_EQ(Chars(letter_.GetName(tx_)), "Brief an Anna");
  session.Set(Documents::kAnna, Documents::kEnglish);
  EXPECT_EQ(Chars(letter_.GetName(tx_)), "Letter to Anna");
  EXPECT_EQ(Chars(Obj(Documents::kFolderObject).GetName(tx_)), "folder") << "reference name";
}

TEST_F(StoreTest, BareNameMustBeUniqueOutsideTheSystemComponent) {
  const Store& store = Store::Get();
  // The bare name works as long as one component has it. This first lookup also shows that the
  // zero after the commit comes from the second folder and not from a missing name.
  EXPECT_EQ(store.FindByReference("folder"), Documents::kFolderObject);

  constexpr ObjectId kOther = MakeId(600, 1);
  constexpr ObjectId kOtherFolder = MakeId(600, 100);
  ModelBuilder b;
  b.SetEntry("other");
  b.Component(kOther, "OTHER", 1, 600);
  b.Object(kOtherFolder, Documents::kFolder, "folder");
  ASSERT_TRUE(b.Commit()) << b.GetError();

  // Two objects now share the bare name, and the lookup answers 0 instead of choosing one. With
  // the component in front both remain reachable.
  EXPECT_EQ(store.FindByReference("folder"), 0u);  // ambiguous
  EXPECT_EQ(store.FindByReference("TEST:folder"), Documents::kFolderObject);
  EXPECT_EQ(store.FindByReference("OTHER:folder"), kOtherFolder);
  EXPECT_EQ(store.FindByReference("OTHER:folder", Documents::kDocument), 0u);  // wrong kind
}

TEST_F(StoreTest, VersionsAreAddressedByDate) {
  // A date selects the version in force at that moment: June finds the version of 2024-01-01. The
  // address of the handle then carries the version's own date, not the date asked for.
  const auto key = Store::Get().Resolve("JUX.1.500.1.100@2024-06-01T00:00:00");
  ASSERT_TRUE(key);
  const CJuxObject version = Store::Get().MakeObject(*key);
  EXPECT_EQ(version.GetVersNr().ToInteger(), 1);
  EXPECT_EQ(letter_.GetVersNr().ToInteger(), 0);
  EXPECT_EQ(Chars(version.GetAddress()), "JUX.1.500.1.100@2024-01-01T00:00:00");
  EXPECT_EQ(Chars(version.GetAttributeValue(tx_, Obj(Documents::kTitle))), "Dear Ann");
  EXPECT_EQ(version.GetAttributeValue(tx_, Obj(Documents::kPages)).ToInteger(), 3)
      << "what the version did not record comes from the object";
  EXPECT_FALSE(version == letter_);

  // Whether a version can be written is decided by attribute: the title is refused, while the note
  // is accepted on the same version and in the same transaction.
  EXPECT_FALSE(version.CheckSetAccess(tx_, Obj(Documents::kTitle)));
  EXPECT_TRUE(FAILED(version.SetAttribute(tx_, Obj(Documents::kTitle), CJuxString::FromCStr("x"))));
  EXPECT_EQ(GetKernelError().error, Meta::kErrVersionReadOnly);
  EXPECT_TRUE(version.CheckSetAccess(tx_, Obj(Documents::kNote)));
  EXPECT_EQ(version.SetAttribute(tx_, Obj(Documents::kNote), CJuxString::FromCStr("x")), S_OK);
}

TEST_F(StoreTest, AccessFromRightsInTheModel) {
  Testing::ScopedSession session;
  const CJuxObject title = Obj(Documents::kTitle);
  const CJuxObject read = Obj(Meta::kRightRead);

  session.Set(Documents::kAnna);
  EXPECT_TRUE(letter_.CheckAccess(tx_, read).ToBoolean());
  EXPECT_TRUE(letter_.CheckGetAccess(tx_, title));
  EXPECT_TRUE(letter_.CheckSetAccess(tx_, title));
  EXPECT_EQ(Chars(letter_.GetAttributeValue(tx_, title)), "Dear Anna");

  session.Set(Documents::kBob);
  EXPECT_FALSE(letter_.CheckAccess(tx_, read).ToBoolean());
  // The third argument turns a plain refusal into an error result, for callers that pass the
  // answer on instead of testing it.
  EXPECT_TRUE(FAILED(letter_.CheckAccess(tx_, read, true).GetResult())) << "reported as error";
  EXPECT_FALSE(letter_.CheckGetAccess(tx_, title));
  const CJuxValue refused = letter_.GetAttributeValue(tx_, title);
  EXPECT_EQ(refused.GetResult(), E_ACCESSDENIED);
  EXPECT_EQ(GetKernelError().error, Meta::kErrNoReadAccess);
  EXPECT_EQ(Chars(letter_.GetName(tx_)), "") << "names of unreadable objects stay hidden";
  EXPECT_TRUE(FAILED(letter_.SetAttribute(tx_, title, CJuxString::FromCStr("x"))));
  EXPECT_EQ(GetKernelError().error, Meta::kErrNoChangeAccess);
  EXPECT_TRUE(Obj(Documents::kFolderObject).CheckAccess(tx_, read).ToBoolean())
      << "no grant governs folders";
  // Asks about the named user instead of the one in the session: Bob is still the session user
  // here, yet the answer for Anna is true.
  EXPECT_TRUE(letter_.CheckAccessEx(tx_, read, Obj(Documents::kAnna)));
  EXPECT_FALSE(letter_.CheckAccessEx(tx_, read, Obj(Documents::kBob)));

  // Folders are open to Bob because no grant governs them, but that openness is for users only.
  // Without a user even they are refused.
  session.Set(0);
  EXPECT_FALSE(Obj(Documents::kFolderObject).CheckAccess(tx_, read).ToBoolean())
      << "a session without user holds no rights";
}

// The objects that grants name are kept per thread until a commit: a grant
// moved from one object to another governs the other at the next check.
TEST_F(StoreTest, CommittedGrantTargetsReachTheChecks) {
  Testing::ScopedSession session;
  const CJuxObject read = Obj(Meta::kRightRead);
  const CJuxObject folder = Obj(Documents::kFolderObject);
  // Checks as Bob and then goes back to the kernel session, so that the grant can be changed
  // between two checks without Bob's rights applying to that write.
  const auto bob_reads = [&](const CJuxObject& object) {
    session.Set(Documents::kBob);
    const bool allowed = object.CheckAccess(tx_, read).ToBoolean();
    session.SetKernel();
    return allowed;
  };
  // Replaces the targets of the one grant and commits. A failed ASSERT inside a lambda leaves only
  // the lambda, so the test itself would go on with its next check.
  const auto grant_on = [](ObjectId target) {
    CJuxTransaction change(CJuxTransaction::kCreateNew);
    CJuxValueArray targets;
    EXPECT_EQ(S_OK, targets.Append(Obj(target)));
    ASSERT_EQ(
        Store::Get().Write(change, ObjectKey{Documents::kGrant, 0}, Meta::kGrantTargets, targets),
        S_OK);
    ASSERT_EQ(change.Commit(), S_OK);
  };

  // A grant restricts what it names: Bob is not among its subjects, so he can read an object only
  // while the grant does not govern it. Moving the grant to the folder therefore opens the letter
  // and closes the folder, and moving it back reverses both.
  EXPECT_FALSE(bob_reads(letter_));
  EXPECT_TRUE(bob_reads(folder));
  grant_on(Documents::kFolderObject);
  EXPECT_TRUE(bob_reads(letter_));
  EXPECT_FALSE(bob_reads(folder));
  grant_on(Documents::kLetterObject);
  EXPECT_FALSE(bob_reads(letter_));
  EXPECT_TRUE(bob_reads(folder));
}

// A thread keeps the references it formed of the committed state: a
// transaction's own rename shows only in it, a committed one everywhere.
TEST_F(StoreTest, ReferencesFollowRenames) {
  Testing::ScopedSession session;
  session.SetKernel();
  const Store& store = Store::Get();
  const ObjectId letter = Documents::kLetterObject;
  const auto rename = [&](const CJuxTransaction& tx, const char* name) {
    ASSERT_EQ(store.Write(tx, ObjectKey{letter, 0}, Meta::kObjName,
                          CJuxValueArray::FromString(CJuxString::FromCStr(name))),
              S_OK);
  };
  // These first reads put the old reference into the thread's cache. Without them the later checks
  // would pass even if a commit failed to empty it.
  EXPECT_EQ(store.GetReference(CJuxTransaction(), letter, false), "TEST:letter");
  EXPECT_EQ(store.GetSimpleReference(tx_, letter, true), "TEST@1.500:letter");

  CJuxTransaction renaming(CJuxTransaction::kCreateNew);
  rename(renaming, "note");
  // The renaming transaction must bypass the cached reference, and what it forms must not be kept,
  // or tx_ would see the new name before the commit.
  EXPECT_EQ(store.GetReference(renaming, letter, false), "TEST:note");
  EXPECT_EQ(store.GetReference(tx_, letter, false), "TEST:letter");
  ASSERT_EQ(renaming.Commit(), S_OK);
  EXPECT_EQ(store.GetReference(CJuxTransaction(), letter, false), "TEST:note");
  // tx_ was opened before the rename was committed and still sees it: a transaction reads the
  // committed state as it is now, overlaid with its own changes.
  EXPECT_EQ(store.GetSimpleReference(tx_, letter, true), "TEST@1.500:note");
  EXPECT_EQ(Chars(letter_.GetReference(false)), "TEST:note");
}

// The checks of a read keep their answers per thread until a commit: a
// committed change of rights or class attributes is seen by the next read.
TEST_F(StoreTest, CommittedSchemaChangesReachTheChecks) {
  Testing::ScopedSession session;
  const CJuxObject title = Obj(Documents::kTitle);
  const CJuxObject folder = Obj(Documents::kFolderObject);
  const auto commit = [](ObjectId object, ObjectId attribute, std::vector<ObjectId> ids) {
    CJuxTransaction change(CJuxTransaction::kCreateNew);
    CJuxValueArray list;
    for (ObjectId id : ids) EXPECT_EQ(S_OK, list.Append(Obj(id)));
    ASSERT_EQ(Store::Get().Write(change, ObjectKey{object, 0}, attribute, list), S_OK);
    ASSERT_EQ(change.Commit(), S_OK);
  };

  session.Set(Documents::kBob);
  // Both refusals are asked for before the change so that the thread has them in its cache. The
  // second half of the test does the same with answers that are true, so a stale answer in either
  // direction would show.
  EXPECT_FALSE(letter_.CheckGetAccess(tx_, title));
  EXPECT_FALSE(folder.HasAttribute(tx_, title).ToBoolean());
  session.SetKernel();
  // The list replaces the previous one as a whole, so the editors are named again to keep their
  // rights while Bob is added.
  commit(Documents::kGrant, Meta::kGrantSubjects, {Documents::kEditors, Documents::kBob});
  commit(Documents::kFolder, Meta::kClassAttributes, {Documents::kTitle});
  session.Set(Documents::kBob);
  EXPECT_TRUE(letter_.CheckGetAccess(tx_, title));
  EXPECT_TRUE(folder.HasAttribute(tx_, title).ToBoolean());

  session.SetKernel();
  commit(Documents::kGrant, Meta::kGrantSubjects, {Documents::kEditors});
  commit(Documents::kFolder, Meta::kClassAttributes, {});
  session.Set(Documents::kBob);
  EXPECT_FALSE(letter_.CheckGetAccess(tx_, title));
  EXPECT_FALSE(folder.HasAttribute(tx_, title).ToBoolean());
}

TEST_F(StoreTest, ObjectCachesFillOncePerProcess) {
  // Static because the cache system remembers the address of the pointer: the reset at the end
  // sets it back to null without being given it.
  static CJuxObjectCache* slot = nullptr;
  std::vector<CJuxObjectCache*> seen(8);
  std::vector<std::thread> threads;
  for (auto& out : seen) {
    // All threads race to fill the same slot, but each stores what it saw in its own element of
    // the vector. That needs no lock, as the elements are read only after the joins.
    threads.emplace_back([&out] {
      CJuxObjectCache::Init(slot, 1, 500, 1, 100);
      out = slot;
    });
  }
  for (auto& thread : threads) thread.join();
  for (CJuxObjectCache* cache : seen) EXPECT_EQ(cache, seen.front());
  EXPECT_EQ(seen.front()->GetID(), Documents::kLetterObject);

  static CJuxStringCache* text = nullptr;
  CJuxStringCache::Init(text, 1, 1, 1, Address::FromID(Meta::kErrNoObject).object);
  Testing::ScopedSession session;
  session.Set(Documents::kAnna, Documents::kGerman);
  // The text is chosen at each call by the language of the session, so one cached object serves
  // both languages and must not keep the first text it gave.
  EXPECT_STREQ(text->GetChars(), "Das Objekt %s existiert nicht");
  session.Set(Documents::kAnna, Documents::kEnglish);
  EXPECT_STREQ(text->GetChars(), "The object %s does not exist");

  ResetObjectCachesForTests();
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(text, nullptr);
}

TEST_F(StoreTest, PinnedHandlesAreSharedByThreadsAndOutliveTheStore) {
  Store& store = Store::Get();
  // Has to come before the threads start. The objects below then cover three cases: present when
  // pinning is switched on, added by a later model commit, and created at run time.
  store.PinModelObjects();
  // A model object pinned by the switch, one committed after it, and a
  // run-time object that keeps counting.
  CJuxTransaction creating(CJuxTransaction::kCreateNew);
  const CJuxObject runtime = creating.CreateObject(Obj(Documents::kFolder));
  ASSERT_EQ(creating.Commit(), S_OK);
  ModelBuilder b;
  b.SetEntry("late");
  b.Object(Documents::kFolderObject + 1000, Documents::kFolder, "late");
  ASSERT_TRUE(b.Commit()) << b.GetError();
  const CJuxObject objects[] = {Obj(Documents::kLetterObject), Obj(Documents::kFolderObject + 1000),
                                runtime};

  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      // Each round copies a handle, looks the same object up again and drops both. Four threads do
      // this 20000 times for three objects, 240000 rounds in all, which gives a race in sharing or
      // counting the records many chances to show.
      for (int i = 0; i < 20000; ++i) {
        for (const CJuxObject& object : objects) {
          const CJuxObject copy = object;
          const CJuxObject found = Obj(Store::KeyOf(object)->id);
          ASSERT_TRUE(copy == found);
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  // The keys are noted while the store still holds the objects. After the reset the handles must
  // still give the same keys, although the store no longer knows them.
  const ObjectId ids[] = {Documents::kLetterObject, Documents::kFolderObject + 1000,
                          Store::KeyOf(runtime)->id};
  store.Reset();
  for (std::size_t k = 0; k < std::size(objects); ++k) {
    EXPECT_EQ(Store::KeyOf(objects[k])->id, ids[k]);
    EXPECT_FALSE(store.Exists(CJuxTransaction(), ObjectKey{ids[k], 0}));
  }
}

// Pinned model values are shared without counting: a copy changed by its
// holder, a commit that replaces them and threads reading them at once leave
// every holder the value it read.
TEST_F(StoreTest, PinnedModelValuesStayAsEachHolderReadThem) {
  Store& store = Store::Get();
  store.PinModelObjects();
  const CJuxObject title = Obj(Documents::kTitle);
  // Held across the whole test, through the concurrent reads, the changed copy and the commit, to
  // prove at the end that it still reads as it did here.
  const CJuxValue stored = letter_.GetAttribute(tx_, title);
  const std::string name = store.GetName(CJuxTransaction(), ObjectKey{Documents::kLetterObject, 0});

  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 5000; ++i) {
        // An empty transaction reads the committed state, so the threads share the pinned values
        // directly and not a transaction object.
        const CJuxValue list = letter_.GetAttribute(CJuxTransaction(), title);
        ASSERT_EQ(Chars(CJuxValueArray::GetData(list)[0]), "Dear Anna");
        ASSERT_EQ(store.GetName(CJuxTransaction(), ObjectKey{Documents::kLetterObject, 0}), name);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  CJuxValueArray changed;
  ASSERT_EQ(changed.Assign(CJuxType::EMPTY, &stored, 1), S_OK);
  // Appending must separate this array from the shared one first. If it wrote in place, the count
  // read from the store on the next line would be 2.
  ASSERT_EQ(changed.Append(CJuxString::FromCStr("P.S.")), S_OK);
  EXPECT_EQ(letter_.GetAttribute(tx_, title).GetValueCount(), 1u) << "the copy was changed";
  ASSERT_EQ(letter_.SetAttributeValue(tx_, title, CJuxString::FromCStr("Dear Bob"), 0), S_OK);
  ASSERT_EQ(tx_.Commit(), S_OK);
  // The commit puts a new list in place instead of changing the old one: the earlier holder keeps
  // its text, and a new read gets the new one.
  EXPECT_EQ(Chars(CJuxValueArray::GetData(stored)[0]), "Dear Anna");
  EXPECT_EQ(Chars(letter_.GetAttributeValue(CJuxTransaction(), title)), "Dear Bob");
}

// A snapshot is what test processes load each model from once: putting it
// back must give the state it was taken in, whatever was committed since,
// and say when the store no longer holds it.
TEST_F(StoreTest, ASnapshotPutBackUndoesLaterCommitsAndKnowsWhenItIsLeft) {
  Store& store = Store::Get();
  // The store keeps the snapshot and hands out a reference, so its address serves as its identity
  // in the comparisons below.
  const StoreSnapshot& snapshot = store.TakeSnapshot();
  EXPECT_EQ(store.GetCurrentSnapshot(), &snapshot);
  const CJuxObject title = Obj(Documents::kTitle);
  ASSERT_EQ(letter_.SetAttributeValue(tx_, title, CJuxString::FromCStr("Dear Bob"), 0), S_OK);
  EXPECT_EQ(store.GetCurrentSnapshot(), &snapshot) << "nothing committed yet";
  ASSERT_EQ(tx_.Commit(), S_OK);
  EXPECT_EQ(store.GetCurrentSnapshot(), nullptr) << "committed since";

  store.RestoreSnapshot(snapshot);
  EXPECT_EQ(store.GetCurrentSnapshot(), &snapshot);
  // Read with an empty transaction, because the question is what is committed now and tx_ has
  // already been committed.
  EXPECT_EQ(Chars(letter_.GetAttributeValue(CJuxTransaction(), title)), "Dear Anna");
  EXPECT_EQ(store.GetDerivedClasses(Documents::kDocument),
            std::vector<ObjectId>{Documents::kLetter})
      << "the schema is answered again";
  // Taking a run-time number changes no object, yet the store has left the snapshot: the mark
  // records the next number too, and restoring would give the same one out again.
  ASSERT_NE(store.AllocateRuntimeId(), 0u);
  EXPECT_EQ(store.GetCurrentSnapshot(), nullptr) << "an object numbered since";
  store.Reset();
  EXPECT_EQ(store.GetCurrentSnapshot(), nullptr);
}

// Reads keep their answers per class for objects no grant names: an object a
// grant names answers its own reads, and users do not share answers.
TEST_F(StoreTest, AReadOfAnObjectAGrantNamesIsAnsweredForItself) {
  const CJuxObject title = Obj(Documents::kTitle);
  const CJuxObject other = tx_.CreateObject(Obj(Documents::kLetter));
  ASSERT_EQ(other.SetAttributeValue(tx_, title, CJuxString::FromCStr("Other"), 0), S_OK);
  ASSERT_EQ(tx_.Persist(other), S_OK);
  // Narrows the grant to the one letter, so that two objects of the same class now answer
  // differently: the new letter is named by no grant, the old one is.
  ASSERT_EQ(Store::Get().Write(tx_, ObjectKey{Documents::kGrant, 0}, Meta::kGrantTargets,
                               CJuxValueArray::FromObject(letter_)),
            S_OK);
  ASSERT_EQ(tx_.Commit(), S_OK);

  Testing::ScopedSession session;
  session.Set(Documents::kBob);
  // The order matters. The first read can leave an answer for the whole class, the second must not
  // use it for the letter the grant names, and the third shows that this refusal did not replace
  // the answer for the others.
  EXPECT_EQ(Chars(other.GetAttributeValue(CJuxTransaction(), title)), "Other");
  EXPECT_EQ(letter_.GetAttributeValue(CJuxTransaction(), title).GetResult(), E_ACCESSDENIED);
  EXPECT_EQ(Chars(other.GetAttributeValue(CJuxTransaction(), title)), "Other");
  session.Set(Documents::kAnna);
  EXPECT_EQ(Chars(letter_.GetAttributeValue(CJuxTransaction(), title)), "Dear Anna");
  session.Set(0);
  // Bob could read this object a moment ago. The answer kept for him must not serve a session
  // without a user.
  EXPECT_EQ(other.GetAttributeValue(CJuxTransaction(), title).GetResult(), E_ACCESSDENIED)
      << "a session without user holds no rights";
}

// A text read answers the string of a string attribute; an attribute
// without values, or of another kind, answers an empty text; a refused read
// answers nothing and leaves its error.
TEST_F(StoreTest, TextsReadOneStringOrAnEmptyText) {
  struct Case {
    ObjectId attribute;
    const char* text;
  };
  // The three rows are a string with a value, an attribute without one, and an integer attribute.
  // The pages do hold a value, but it is not converted to text here.
  for (const Case& c : {Case{Documents::kTitle, "Dear Anna"}, Case{Documents::kNote, ""},
                        Case{Documents::kPages, ""}}) {
    EXPECT_EQ(Chars(letter_.GetStr(tx_, Obj(c.attribute))), c.text) << c.attribute;
  }
  Testing::ScopedSession session;
  session.Set(Documents::kBob);
  // The text of a refused read looks like that of an unset attribute, so a caller who needs to
  // know the difference has to look at the kernel error.
  EXPECT_EQ(Chars(letter_.GetStr(tx_, Obj(Documents::kTitle))), "");
  EXPECT_EQ(GetKernelError().error, Meta::kErrNoReadAccess);
}

TEST_F(StoreTest, AHeldHandleReadsTheStoreAsItIsOnceItsObjectWentOrCameAgain) {
  const CJuxObject title = Obj(Documents::kTitle);
  const CJuxObject note = tx_.CreateObject(Obj(Documents::kLetter));
  ASSERT_EQ(note.SetAttributeValue(tx_, title, CJuxString::FromCStr("First"), 0), S_OK);
  ASSERT_EQ(tx_.Persist(note), S_OK);
  ASSERT_EQ(tx_.Commit(), S_OK);
  // This read succeeds through the same handle that is used after the deletion, so anything the
  // handle keeps from it would show up there as a stale value.
  EXPECT_EQ(Chars(note.GetAttributeValue(CJuxTransaction(), title)), "First");

  CJuxTransaction deleting(CJuxTransaction::kCreateNew);
  ASSERT_EQ(deleting.DeleteObject(note), S_OK);
  ASSERT_EQ(deleting.Commit(), S_OK);
  EXPECT_TRUE(FAILED(note.GetAttributeValue(CJuxTransaction(), title).GetResult()));
  // Class 0 stands for an object that does not exist; the handle still gives its id, which is all
  // this lookup needs.
  EXPECT_EQ(Store::Get().GetClass(CJuxTransaction(), ObjectKey{note.GetID(), 0}), 0);

  Store::Get().Reset();
  // The fixture's handle is older than the reset. It must fail while the store is empty and work
  // again after the load, without being made anew.
  EXPECT_TRUE(FAILED(letter_.GetAttributeValue(CJuxTransaction(), title).GetResult()));
  Documents::Load();
  EXPECT_EQ(Chars(letter_.GetAttributeValue(CJuxTransaction(), title)), "Dear Anna")
      << "a handle from before the store was loaded again";
}

TEST_F(StoreTest, ListedObjectsShareTheStoresOwnRecordOnceCommitted) {
  const CJuxObject owner = Obj(Documents::kOwner);
  // A handle of its own, as one made before the object was committed.
  const CJuxObject bob = AdoptObject(JuxObjectImp::New(ObjectKey{Documents::kBob, 0}));
  // Makes sure the two handles really have different records, since otherwise the last check would
  // hold without the commit doing anything.
  ASSERT_NE(bob.GetImp(), Obj(Documents::kBob).GetImp());
  ASSERT_EQ(letter_.SetAttribute(tx_, owner, CJuxValueArray::FromObject(bob)), S_OK);
  ASSERT_EQ(tx_.Commit(), S_OK);
  const CJuxObject listed =
      CJuxObject::FromValue(letter_.GetAttributeValue(CJuxTransaction(), owner));
  // Handles compare by the object they stand for, so this holds whichever record is used. The next
  // check compares the records themselves: the commit has replaced the private one in the list by
  // the one the store shares.
  EXPECT_TRUE(listed == bob);
  EXPECT_EQ(listed.GetImp(), Obj(Documents::kBob).GetImp());
}

}  // namespace
}  // namespace JuxLib

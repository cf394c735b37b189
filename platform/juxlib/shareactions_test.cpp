/*
 * Runs CheckPublicToken against a small model of three shares and checks which error object comes
 * back, what the session it leaves may read, and which page call it makes. The fixture signs in as
 * the visitor before each test and hands the same transaction and dictionary to each call, so
 * entries set by a test reach its later calls. A passed check replaces the thread's session; a
 * test that expects a visitor's rights after one has to sign in again first.
 */
#include "juxlib/shareactions.h"

#include "juxlib/juxruntime.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/testing/documents.h"
#include "wytsec/passwordhash.h"

#include <gtest/gtest.h>

#include <string>

namespace JuxLib {
namespace {

using Testing::Documents;

CJuxObject ShareTestObject(ObjectId id) { return Store::Get().MakeObject(id); }

// Over the documents: the folder shows the letter below it; a memo lies
// outside every share. Three shares: the folder open, the letter behind a
// password, and one that has ended.
struct Shares {
  // The objects lie in component 500, so a token value writes kMemo as JUX.1.500.1.102.
  static constexpr ObjectId kMemo = MakeId(500, 102);
  static constexpr ObjectId kOpen = MakeId(500, 400);
  static constexpr ObjectId kLocked = MakeId(500, 401);
  static constexpr ObjectId kEnded = MakeId(500, 402);
  static constexpr ObjectId kShareGrant = MakeId(500, 403);

  static void Load() {
    Documents::Load();
    // Build refers to the classes and objects of the documents, so it must not run when they
    // failed to load.
    if (::testing::Test::HasFatalFailure()) return;
    Testing::LoadedModels::Get().LoadOnce("shares", Build);
  }

 private:
  // Sets just the token and the shared object. The open share stays that way, with neither a
  // password hash nor an end; Build adds these to the other two.
  static void Share(ModelBuilder& b, ObjectId id, const char* token, ObjectId shared) {
    b.Object(id, Meta::kShare);
    b.Set(id, Meta::kShareToken, CJuxString::FromCStr(token));
    b.Set(id, Meta::kShareObject, ShareTestObject(shared));
  }

  static void Build() {
    ModelBuilder b;
    b.SetEntry("shares");
    // The store refuses to read or write an attribute the class does not define, so the folder's
    // class gets kShareChildren before the folder names the letter in it.
    b.AddClassAttributes(Documents::kFolder, {Meta::kShareChildren});
    b.Object(kMemo, Documents::kDocument, "memo");
    Share(b, kOpen, "open-token", Documents::kFolderObject);
    Share(b, kLocked, "locked-token", Documents::kLetterObject);
    Share(b, kEnded, "ended-token", Documents::kLetterObject);
    // The grant names no subject: it guards the shares without giving the right to anyone. Without
    // it a visitor could read the tokens, as he can read whatever no grant guards.
    b.Grant(kShareGrant, {}, {Meta::kShare}, {Meta::kRightRead});
    b.Set(Documents::kFolderObject, Meta::kShareChildren,
          ShareTestObject(Documents::kLetterObject));
    b.Set(kLocked, Meta::kSharePasswordHash,
          CJuxString::FromCStr(HashPassword("open sesame", "fixture-salt", 1000).c_str()));
    // A moment in the past, so the share has ended whenever the test runs.
    b.Set(kEnded, Meta::kShareValidUntil,
          CJuxDateTime::FromDateTime(WytGuiBase::DateTime{2020, 1, 1, 0, 0, 0}));
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }
};

class ShareActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Shares::Load();
    CJuxRuntime::LoginVisitor();
  }
  // Other tests of the process go on as a user who may read the documents.
  void TearDown() override {
    // The registry serves the whole process; a script left in it would answer ShowPublicPage for
    // later tests.
    ActionRegistry::Get().Reset();
    ASSERT_EQ(CJuxRuntime::Login(ShareTestObject(Documents::kAnna)), S_OK);
  }

  // The target is the component, as the action may be called on any object. The 8 is 1 << (4 - 1):
  // it marks parameter 4, the dictionary, as the one written back.
  HRESULT Check(const std::string& token, const std::string& password,
                ObjectId method = kMethodPublicTokenCheck) {
    CJuxValue token_value = CJuxString::FromCStr(token.c_str());
    CJuxValue password_value = CJuxString::FromCStr(password.c_str());
    CJuxValue method_value = ShareTestObject(method);
    CJuxValue* arguments[] = {&token_value, &password_value, &method_value, &dictionary_};
    return ShareTestObject(Documents::kComponent)
        .CallActionEx(tx_, ShareTestObject(kActionCheckPublicToken), 4, 8, arguments);
  }

  // Reads with the session the thread has at the moment of the call, so the same id may answer
  // differently before and after a check.
  bool CanRead(ObjectId id) {
    return SUCCEEDED(
        ShareTestObject(id).GetAttribute(tx_, ShareTestObject(Documents::kTitle)).GetResult());
  }

  // Kept for the whole test, because a passed check leaves the share record in the variables of
  // its call's transaction, where the test looks for it.
  CJuxTransaction tx_{CJuxTransaction::kCreateNew};
  CJuxValue dictionary_ = CJuxDictionary::Create();
};

TEST_F(ShareActionsTest, AnswersEachRefusalByItsErrorObject) {
  struct Case {
    const char* token;
    const char* password;
    ObjectId error;  // 0: passes
  };
  // A token must match whole: "open-toke" finds nothing. The address ending in 100 is the letter
  // in the shared folder, 102 the memo outside it. A "/" with nothing after it names no object and
  // passes. The password with a space added fails, so it is not trimmed.
  const Case cases[] = {
      {"", "", Meta::kErrShareUnknown},
      {"open-toke", "", Meta::kErrShareUnknown},
      {"open-token", "", 0},
      {"open-token/JUX.1.500.1.100", "", 0},
      {"open-token/JUX.1.500.1.102", "", Meta::kErrNotPermitted},
      {"open-token/JUX.1.500.1.100/..", "", Meta::kErrNotPermitted},
      {"open-token/", "", 0},
      {"ended-token", "", Meta::kErrShareExpired},
      {"locked-token", "", Meta::kErrPasswordRequired},
      {"locked-token", "open sesame ", Meta::kErrPasswordRequired},
      {"locked-token", "open sesame", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.token) + " / " + c.password);
    // A case that passed leaves a share session; signing in again keeps its rights out of the next
    // case.
    CJuxRuntime::LoginVisitor();
    const HRESULT hr = Check(c.token, c.password);
    if (c.error == 0) {
      EXPECT_EQ(hr, S_OK);
    } else {
      EXPECT_TRUE(FAILED(hr));
      EXPECT_EQ(GetKernelError().error, c.error);
    }
  }
}

TEST_F(ShareActionsTest, APassedCheckReadsTheSharedTreeOnlyAndChangesNothing) {
  // A visitor reads what no grant guards, as the folder, and nothing else.
  EXPECT_FALSE(CanRead(Documents::kLetterObject));
  EXPECT_TRUE(SUCCEEDED(ShareTestObject(Documents::kFolderObject)
                            .GetAttribute(tx_, ShareTestObject(Meta::kShareChildren))
                            .GetResult()));
  // A refused check has to leave the visitor's session as it was, hence the same read before and
  // after it.
  EXPECT_TRUE(FAILED(Check("locked-token", "wrong")));
  EXPECT_FALSE(CanRead(Documents::kLetterObject));
  // The folder's class defines the attribute, so what refuses this write is the missing change
  // right.
  EXPECT_TRUE(FAILED(ShareTestObject(Documents::kFolderObject)
                         .SetAttribute(tx_, ShareTestObject(Meta::kShareChildren), CJuxValue())));

  ASSERT_EQ(Check("open-token/JUX.1.500.1.100", ""), S_OK);
  EXPECT_TRUE(CanRead(Documents::kLetterObject));
  EXPECT_FALSE(CanRead(Shares::kMemo));
  EXPECT_TRUE(FAILED(ShareTestObject(Shares::kOpen)
                         .GetAttribute(tx_, ShareTestObject(Meta::kShareToken))
                         .GetResult()));
  EXPECT_TRUE(FAILED(
      ShareTestObject(Documents::kLetterObject)
          .SetAttribute(tx_, ShareTestObject(Documents::kTitle), CJuxString::FromCStr("x"))));

  // The record keeps two things apart: the path holds the address named after the token, the
  // letter, while the entry holds the shared object, the folder.
  const CJuxAggregate record = CJuxAggregate::FromValue(tx_.GetVariable(
      ShareTestObject(Meta::kTxVarKernel), Meta::kShareRecordVariable, CJuxObject()));
  EXPECT_EQ(CJuxString::GetChars(record.GetAttribute(ShareTestObject(Meta::kShareFolderPath))),
            std::string("JUX.1.500.1.100"));
  const CJuxAggregate entry =
      CJuxAggregate::FromValue(record.GetAttribute(ShareTestObject(Meta::kShareRecordEntry)));
  EXPECT_EQ(
      CJuxObject::FromValue(entry.GetAttribute(ShareTestObject(Meta::kSharedEntryObject))).GetID(),
      Documents::kFolderObject);

  // The next sign-in ends the share session.
  CJuxRuntime::LoginVisitor();
  EXPECT_FALSE(CanRead(Documents::kLetterObject));
}

TEST_F(ShareActionsTest, ThePageMethodShowsTheLastNamedObjectWithTheDictionarysEntries) {
  // The script stands in for the host's binding and lets the registry record each call with its
  // target and arguments.
  ActionRegistry::Get().Script(kActionShowPublicPage, [](ActionContext&) { return S_OK; });
  CJuxDictionary dictionary = CJuxDictionary::FromValue(dictionary_);
  ASSERT_EQ(dictionary.SetEntryValue("basepath", CJuxString::FromCStr("/base")), S_OK);
  ASSERT_EQ(dictionary.SetEntryValue("tokenpath", CJuxString::FromCStr("/base/public/t")), S_OK);
  ASSERT_EQ(dictionary.SetEntryValue("showfeedbackbranch", CJuxBoolean::FromBool(true)), S_OK);

  ASSERT_EQ(Check("open-token/JUX.1.500.1.100", "", kMethodPublicPage), S_OK);
  ASSERT_EQ(Check("open-token", "", kMethodPublicPage), S_OK);
  const std::vector<RecordedCall> calls = ActionRegistry::Get().GetCalls(kActionShowPublicPage);
  ASSERT_EQ(calls.size(), 2u);
  // The first link names the letter, the second names nothing and falls back to the folder.
  // Arguments count from 0 here, so arguments[2] is parameter 3, "tokenpath".
  EXPECT_EQ(calls[0].target.GetID(), Documents::kLetterObject);
  EXPECT_EQ(calls[1].target.GetID(), Documents::kFolderObject);
  ASSERT_EQ(calls[0].arguments.size(), 4u);
  EXPECT_EQ(CJuxString::GetChars(calls[0].arguments[2]), std::string("/base/public/t"));
  EXPECT_TRUE(calls[0].arguments[3].ToBoolean());

  // A further piece of the link is not served; a refused check runs no page.
  EXPECT_TRUE(FAILED(Check("open-token", "", kMethodPublicSegment)));
  EXPECT_EQ(GetKernelError().error, Meta::kErrNotPermitted);
  EXPECT_TRUE(FAILED(Check("locked-token", "", kMethodPublicPage)));
  EXPECT_EQ(ActionRegistry::Get().GetCalls(kActionShowPublicPage).size(), 2u);
}

}  // namespace
}  // namespace JuxLib

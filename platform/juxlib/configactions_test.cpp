#include "juxlib/configactions.h"

#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/testing/documents.h"
#include "juxlib/testing/session.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace JuxLib {
namespace {

using Testing::Documents;

CJuxObject ConfigObject(ObjectId id) { return Store::Get().MakeObject(id); }

class ConfigActionsTest : public ::testing::Test {
 protected:
  void SetUp() override { Documents::Load(); }

  // GetConfigurationValue on `target`; `value` starts as a marker so that
  // an untouched output shows.
  HRESULT ReadValue(ObjectId target, ObjectId key, CJuxValue& value) {
    CJuxValue key_object = ConfigObject(key);
    value = CJuxString::FromCStr("untouched");
    CJuxValue* arguments[] = {&key_object, &value};
    return ConfigObject(target).CallActionEx(tx_, ConfigObject(kActionGetConfigurationValue), 2,
                                             0b10, arguments);
  }

  HRESULT ReadList(ObjectId target, ObjectId key, CJuxValue& list) {
    CJuxValue key_object = ConfigObject(key);
    std::array<CJuxValue, 4> rest;
    CJuxValue* arguments[] = {&key_object, &list, &rest[0], &rest[1], &rest[2], &rest[3]};
    return ConfigObject(target).CallActionEx(tx_, ConfigObject(kActionGetConfigurationList), 6,
                                             0b10, arguments);
  }

  CJuxTransaction tx_{CJuxTransaction::kCreateNew};
};

TEST_F(ConfigActionsTest, ValueIsWhatTheObjectHoldsUnderTheKey) {
  CJuxValue value;
  ASSERT_EQ(ReadValue(Documents::kLetterObject, Documents::kTitle, value), S_OK);
  EXPECT_EQ(CJuxString::GetChars(value), std::string("Dear Anna"));

  ASSERT_EQ(
      ConfigObject(Documents::kLetterObject)
          .SetAttributeValue(tx_, ConfigObject(Documents::kTitle), CJuxString::FromCStr("Changed")),
      S_OK);
  ASSERT_EQ(ReadValue(Documents::kLetterObject, Documents::kTitle, value), S_OK);
  EXPECT_EQ(CJuxString::GetChars(value), std::string("Changed"))
      << "read in the call's transaction";
}

TEST_F(ConfigActionsTest, KeyWithoutValueOrOutsideTheClassAnswersUnset) {
  struct Case {
    ObjectId target;
    ObjectId key;
  };
  for (const Case& c : {Case{Documents::kLetterObject, Documents::kNote},
                        Case{Documents::kFolderObject, Documents::kTitle},
                        Case{Documents::kFolderObject, Documents::kFolder}}) {
    CJuxValue value;
    EXPECT_EQ(ReadValue(c.target, c.key, value), S_OK);
    EXPECT_EQ(CJuxString::GetChars(value), std::string("untouched"));
    CJuxValue list;
    EXPECT_EQ(ReadList(c.target, c.key, list), S_OK);
    EXPECT_TRUE(IsNullValue(list));
  }
}

TEST_F(ConfigActionsTest, ListAnswersEveryValue) {
  ASSERT_EQ(
      ConfigObject(Documents::kLetterObject)
          .SetAttributeValue(tx_, ConfigObject(Documents::kPages), CJuxInteger::FromInt64(7), 1),
      S_OK);
  CJuxValue list;
  ASSERT_EQ(ReadList(Documents::kLetterObject, Documents::kPages, list), S_OK);
  ASSERT_EQ(list.GetValueCount(), 2u);
  EXPECT_EQ(CJuxValueArray::GetData(list)[0].ToInteger(), 3);
  EXPECT_EQ(CJuxValueArray::GetData(list)[1].ToInteger(), 7);
}

// Request threads read the same keys again and again; what one read answered
// must not outlive a commit, nor serve another user or a changed transaction.
TEST_F(ConfigActionsTest, RepeatedReadsFollowCommitsAndReaders) {
  CJuxValue value;
  ASSERT_EQ(ReadValue(Documents::kLetterObject, Documents::kTitle, value), S_OK);
  ASSERT_EQ(ReadValue(Documents::kLetterObject, Documents::kTitle, value), S_OK);
  EXPECT_EQ(CJuxString::GetChars(value), std::string("Dear Anna"));

  CJuxTransaction change(CJuxTransaction::kCreateNew);
  ASSERT_EQ(ConfigObject(Documents::kLetterObject)
                .SetAttributeValue(change, ConfigObject(Documents::kTitle),
                                   CJuxString::FromCStr("Later")),
            S_OK);
  ASSERT_EQ(ReadValue(Documents::kLetterObject, Documents::kTitle, value), S_OK);
  EXPECT_EQ(CJuxString::GetChars(value), std::string("Dear Anna")) << "not committed yet";
  ASSERT_EQ(change.Commit(), S_OK);
  ASSERT_EQ(ReadValue(Documents::kLetterObject, Documents::kTitle, value), S_OK);
  EXPECT_EQ(CJuxString::GetChars(value), std::string("Later"));

  Testing::ScopedSession session;
  session.Set(Documents::kBob);
  EXPECT_TRUE(FAILED(ReadValue(Documents::kLetterObject, Documents::kTitle, value)));
  EXPECT_EQ(GetKernelError().error, Meta::kErrNoReadAccess);
}

// The engine reads with blank outputs, the calls a thread answers from what
// it kept: an answer must follow commits, the reader's transaction and
// session, and a new binding of the action.
TEST_F(ConfigActionsTest, KeptAnswersFollowChanges) {
  const auto title = [](const CJuxTransaction& transaction) {
    CJuxValue key_object = ConfigObject(Documents::kTitle);
    CJuxValue value;
    CJuxValue* arguments[] = {&key_object, &value};
    const HRESULT result =
        ConfigObject(Documents::kLetterObject)
            .CallActionEx(transaction, ConfigObject(kActionGetConfigurationValue), 2, 0b10,
                          arguments);
    return SUCCEEDED(result) ? std::string(CJuxString::GetChars(value)) : "failed";
  };
  EXPECT_EQ(title(tx_), "Dear Anna");
  EXPECT_EQ(title(tx_), "Dear Anna");

  CJuxTransaction change(CJuxTransaction::kCreateNew);
  ASSERT_EQ(ConfigObject(Documents::kLetterObject)
                .SetAttributeValue(change, ConfigObject(Documents::kTitle),
                                   CJuxString::FromCStr("Later")),
            S_OK);
  EXPECT_EQ(title(change), "Later") << "the changing transaction reads its change";
  EXPECT_EQ(title(tx_), "Dear Anna") << "not committed yet";
  ASSERT_EQ(change.Commit(), S_OK);
  EXPECT_EQ(title(tx_), "Later");

  {
    Testing::ScopedSession session;
    session.Set(Documents::kBob);
    EXPECT_EQ(title(tx_), "failed") << "another reader's rights";
  }
  EXPECT_EQ(title(tx_), "Later");

  ActionRegistry::Get().Script(kActionGetConfigurationValue, [](ActionContext& call) {
    return SetParameter(call.method, 2, CJuxObject(), CJuxString::FromCStr("scripted"));
  });
  EXPECT_EQ(title(tx_), "scripted") << "a new binding";
}

TEST_F(ConfigActionsTest, RefusedReadAnswersTheRefusal) {
  Testing::ScopedSession session;
  session.Set(Documents::kBob);
  CJuxValue value;
  EXPECT_TRUE(FAILED(ReadValue(Documents::kLetterObject, Documents::kTitle, value)));
  EXPECT_EQ(GetKernelError().error, Meta::kErrNoReadAccess);
}

TEST_F(ConfigActionsTest, ChangesGoToTheObjectItselfAndAnUnlockedOneNeedsNoPreparation) {
  CJuxValue target;
  CJuxValue* arguments[] = {&target};
  ASSERT_EQ(ConfigObject(Documents::kFolderObject)
                .CallActionEx(tx_, ConfigObject(kActionGetConfigurationObject), 1, 0b1, arguments),
            S_OK);
  EXPECT_TRUE(CJuxObject::FromValue(target) == ConfigObject(Documents::kFolderObject));

  std::array<CJuxValue, 6> prepare{CJuxBoolean::FromBool(true), CJuxBoolean::FromBool(true)};
  CJuxValue* prepare_arguments[] = {&prepare[0], &prepare[1], &prepare[2],
                                    &prepare[3], &prepare[4], &prepare[5]};
  EXPECT_EQ(ConfigObject(Documents::kFolderObject)
                .CallActionEx(tx_, ConfigObject(kActionPrepareChange), 6, 0, prepare_arguments),
            S_OK);
}

constexpr ObjectId kLockState = MakeId(500, 9301);

// Documents with a lock state.
void AddLockState() {
  ModelBuilder b;
  b.SetEntry("locks");
  b.Attribute(kLockActive, "lockactive", Meta::kBooleanAttribute);
  b.Attribute(kLockUser, "lockuser", Meta::kObjectAttribute);
  b.AggregateType(kLockState, "LockState", {kLockActive, kLockUser});
  b.Attribute(kObjLock, "objlock", Meta::kAggregateAttribute, kLockState);
  b.AddClassAttributes(Documents::kDocument, {kObjLock});
  ASSERT_TRUE(b.Commit()) << b.GetError();
}

// The letter's lock state held by `holder` (0: none) in `tx`.
void LockLetter(const CJuxTransaction& tx, ObjectId holder) {
  if (holder == 0) return;
  CJuxAggregate lock = CJuxAggregate::Create(ConfigObject(kLockState));
  ASSERT_EQ(lock.SetAttributeValue(ConfigObject(kLockActive), CJuxBoolean::FromBool(true)), S_OK);
  ASSERT_EQ(lock.SetAttributeValue(ConfigObject(kLockUser), ConfigObject(holder)), S_OK);
  ASSERT_EQ(
      ConfigObject(Documents::kLetterObject).SetAttributeValue(tx, ConfigObject(kObjLock), lock),
      S_OK);
}

TEST_F(ConfigActionsTest, ALockRefusesAChangeUnlessItsHolderTakesItOver) {
  const struct {
    const char* what;
    ObjectId holder;
    bool take_over;
    HRESULT result;
  } cases[] = {
      {"unlocked", 0, false, S_OK},
      {"held by another user", Documents::kBob, true, E_FAIL},
      {"held by the caller", Documents::kAnna, false, E_FAIL},
      {"taken over by the caller", Documents::kAnna, true, S_OK},
  };
  ASSERT_NO_FATAL_FAILURE(AddLockState());
  ASSERT_EQ(CJuxRuntime::Login(ConfigObject(Documents::kAnna)), S_OK);
  for (const auto& c : cases) {
    CJuxTransaction tx(CJuxTransaction::kCreateNew);
    ASSERT_NO_FATAL_FAILURE(LockLetter(tx, c.holder));
    std::array<CJuxValue, 6> prepare{CJuxBoolean::FromBool(c.take_over),
                                     CJuxBoolean::FromBool(c.take_over)};
    CJuxValue* arguments[] = {&prepare[0], &prepare[1], &prepare[2],
                              &prepare[3], &prepare[4], &prepare[5]};
    ClearKernelError();
    const HRESULT prepared =
        ConfigObject(Documents::kLetterObject)
            .CallActionEx(tx, ConfigObject(kActionPrepareChange), 6, 0, arguments);
    EXPECT_EQ(SUCCEEDED(prepared), SUCCEEDED(c.result)) << c.what;
    if (FAILED(prepared)) {
      EXPECT_EQ(GetKernelError().error, Meta::kErrNoChangeAccess) << c.what;
    }
  }
}

}  // namespace
}  // namespace JuxLib

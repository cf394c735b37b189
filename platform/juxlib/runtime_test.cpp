/*
 * Checks the state a thread carries in the runtime: time-zone bias, flags, transaction, login and
 * session. A session belongs to its thread, so logins that are meant to succeed run on a
 * std::thread that is joined at once, and the main thread's session stays out of it. The plain
 * tests need no model of their own. The fixture commits one small model for the whole suite, so a
 * test that changes it has to put it back. Session changes go through kernel actions called on the
 * current user, and the tests then read the result back through the runtime's getters.
 */
#include "juxlib/runtime.h"

#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/session.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <thread>

namespace JuxLib {
namespace {

// The second call must report S_OK too, so a caller need not know whether the process was booted
// before.
TEST(RuntimeTest, BootIsIdempotent) {
  EXPECT_EQ(CJuxRuntime::BootStatic(), S_OK);
  EXPECT_EQ(CJuxRuntime::BootStatic(), S_OK);
}

// Both ends of the range are valid, -720 and 840, and one minute beyond either is refused.
TEST(RuntimeTest, TimeZoneBiasRange) {
  struct Case {
    std::int32_t minutes;
    HRESULT expected;
  };
  for (const Case& c : {Case{-721, E_INVALIDARG}, Case{-720, S_OK}, Case{0, S_OK}, Case{840, S_OK},
                        Case{841, E_INVALIDARG}}) {
    CJuxRuntime::ResetThreadTimeZoneBias();
    // Starts each case from 120, a value not in the table. After -721 the bias must still read
    // 120, which shows that a refusal changes nothing, and after 0 it must read 0, which shows
    // that zero is stored and not ignored.
    ASSERT_EQ(CJuxRuntime::SetThreadTimeZoneBias(120), S_OK);
    EXPECT_EQ(CJuxRuntime::SetThreadTimeZoneBias(c.minutes), c.expected) << c.minutes;
    EXPECT_EQ(CJuxRuntime::GetThreadTimeZoneBias(), SUCCEEDED(c.expected) ? c.minutes : 120);
  }
  CJuxRuntime::ResetThreadTimeZoneBias();
  EXPECT_EQ(CJuxRuntime::GetThreadTimeZoneBias(), 0);
}

TEST(RuntimeTest, CurrentDateTimeCarriesTheBias) {
  ASSERT_EQ(CJuxRuntime::SetThreadTimeZoneBias(-90), S_OK);
  const CJuxDateTime now = CJuxRuntime::GetCurrentDateTime(CJuxValue());
  // Stops here if the value is no date-time, since the packed form read below would then mean
  // nothing.
  ASSERT_EQ(now.GetTag(), JuxTag::kDateTime);
  // 90 minutes west: six quarter hours, negative.
  EXPECT_EQ(PackedDateTime::FromNumber(now.GetPackedDateTime()).zone, 6 | 0x40);

  // A bias of 840 is accepted although the packed form cannot carry it as a zone. The date-time
  // still comes back, with zone 0 instead of 56 quarter hours.
  ASSERT_EQ(CJuxRuntime::SetThreadTimeZoneBias(840), S_OK);
  EXPECT_EQ(
      PackedDateTime::FromNumber(CJuxRuntime::GetCurrentDateTime(CJuxValue()).GetPackedDateTime())
          .zone,
      0);
  CJuxRuntime::ResetThreadTimeZoneBias();
}

// Gives the main thread non-zero flags, a bias and a transaction, so that anything a new thread
// inherited would show there.
TEST(RuntimeTest, ThreadStateIsPerThread) {
  CJuxRuntime::SetThreadFlags(0x30);
  ASSERT_EQ(CJuxRuntime::SetThreadTimeZoneBias(60), S_OK);
  CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  CJuxRuntime::SetThreadTransaction(transaction);

  // The write of 0x100 tests the other direction: after the join the main thread must still read
  // 0x30.
  std::thread([] {
    EXPECT_EQ(CJuxRuntime::GetThreadFlags(), 0u);
    EXPECT_EQ(CJuxRuntime::GetThreadTimeZoneBias(), 0);
    EXPECT_TRUE(CJuxRuntime::GetThreadTransaction().IsNull());
    CJuxRuntime::SetThreadFlags(0x100);
  }).join();

  EXPECT_EQ(CJuxRuntime::GetThreadFlags(), 0x30u);
  // Compares the implementation pointers, so the thread must hand back the very transaction it was
  // given and not an equal one.
  EXPECT_EQ(CJuxRuntime::GetThreadTransaction().GetImp(), transaction.GetImp());
  CJuxRuntime::SetThreadTransaction(CJuxTransaction());
  CJuxRuntime::ResetThreadTimeZoneBias();
}

// Needs a new thread, because only one that has not logged in yet still has the kernel's session.
// Login() without a user ends it: system turns false while the user stays 0.
TEST(RuntimeTest, LoginEndsTheKernelContext) {
  std::thread([] {
    EXPECT_TRUE(CurrentSession().system);
    ASSERT_EQ(CJuxRuntime::Login(), S_OK);
    EXPECT_FALSE(CurrentSession().system);
    EXPECT_EQ(CurrentSession().user, 0);
    EXPECT_EQ(CJuxRuntime::GetCurrentUser().GetResult(), OLE_E_BLANK);
  }).join();
}

// Two ways of being no user: a null object, and an id under which nothing is stored. The case of
// an existing object of another class is in ALoginFollowsACommittedChangeOfTheUser.
TEST(RuntimeTest, LoginRefusesWhatIsNoUser) {
  EXPECT_TRUE(FAILED(CJuxRuntime::Login(CJuxObject())));
  EXPECT_TRUE(FAILED(CJuxRuntime::Login(Store::Get().MakeObject(MakeId(1, 999999)))));
  EXPECT_EQ(GetKernelError().error, Meta::kErrNoObject);
}

// Login() comes first to leave the kernel context, so the actions meet a session without rights.
// The current user is then blank, and calling an action on it must fail without setting a role or
// tenant.
TEST(RuntimeTest, SessionActionsRefuseWithoutAUser) {
  std::thread([] {
    ASSERT_EQ(CJuxRuntime::Login(), S_OK);
    const CJuxObject user = CJuxRuntime::GetCurrentUser();
    CJuxValue role = Store::Get().MakeObject(MakeId(1, 999998));
    CJuxValue blank;
    // One array serves the three actions. The first argument carries the role, tenant or
    // environment; the two blanks stand for position and substitute, which only the role action
    // takes.
    CJuxValue* arguments[] = {&role, &blank, &blank};
    for (ObjectId action : {kActionSetRole, kActionSetTenant, kActionSetEnvironment}) {
      EXPECT_TRUE(FAILED(
          user.CallActionEx(CJuxTransaction(), Store::Get().MakeObject(action), 3, 0, arguments)))
          << action;
    }
    EXPECT_EQ(CJuxRuntime::GetCurrentUserRoleGroup().GetResult(), OLE_E_BLANK);
    EXPECT_EQ(CJuxRuntime::GetCurrentTenant().GetResult(), OLE_E_BLANK);
  }).join();
}

// A null error object is an invalid argument. With a real one the call also returns a failure, but
// here that goes with the kernel error having been recorded under the given id.
TEST(RuntimeTest, SetErrorNeedsAnErrorObject) {
  EXPECT_EQ(CJuxRuntime::SetError(CJuxObject(), "text"), E_INVALIDARG);
  EXPECT_TRUE(FAILED(CJuxRuntime::SetError(Store::Get().MakeObject(kErrNotHeld), "text")));
  EXPECT_EQ(GetKernelError().error, kErrNotHeld);
}

// A user "anna" who holds one role and has an environment and a language,
// beside objects she does not hold.
class SessionTest : public ::testing::Test {
 protected:
  static constexpr ObjectId kAnna = MakeId(500, 1);
  static constexpr ObjectId kBert = MakeId(500, 2);
  static constexpr ObjectId kRoleHeld = MakeId(500, 3);
  static constexpr ObjectId kRoleOther = MakeId(500, 4);
  static constexpr ObjectId kEnvironment = MakeId(500, 5);
  static constexpr ObjectId kOtherEnvironment = MakeId(500, 6);
  static constexpr ObjectId kGerman = MakeId(500, 7);
  // Both tenants are plain objects; only the grant below tells them apart.
  static constexpr ObjectId kOpenTenant = MakeId(500, 8);
  static constexpr ObjectId kClosedTenant = MakeId(500, 9);
  static constexpr ObjectId kClosedGrant = MakeId(500, 10);

  // Runs once for the suite. The meta model is loaded first because the objects built here are of
  // its classes.
  static void SetUpTestSuite() {
    Testing::LoadMetaModel();
    ModelBuilder builder;
    builder.Role(kRoleHeld, "RoleHeld");
    builder.Role(kRoleOther, "RoleOther");
    builder.Object(kEnvironment, Meta::kUserEnvironment);
    builder.Object(kOtherEnvironment, Meta::kUserEnvironment);
    builder.Language(kGerman, "German", "de");
    builder.Object(kOpenTenant, Meta::kObject);
    builder.Object(kClosedTenant, Meta::kObject);
    builder.User(kAnna, "anna", {kRoleHeld}, kEnvironment, kGerman);
    builder.User(kBert, "bert", {}, kOtherEnvironment);
    // Guards the closed tenant with a read right for bert alone, which shuts anna out. No grant
    // names the open tenant, so she may read that one.
    builder.Grant(kClosedGrant, {kBert}, {kClosedTenant}, {Meta::kRightRead});
    ASSERT_TRUE(builder.Commit()) << builder.GetError();
  }
  static void TearDownTestSuite() { Store::Get().Reset(); }

  static CJuxObject Object(ObjectId id) { return Store::Get().MakeObject(id); }

  // Calls a session action on the current user with the arguments.
  static HRESULT CallOnUser(ObjectId action, std::vector<CJuxValue> arguments) {
    // The pointers lead into this function's own copy of the arguments. They are taken once the
    // vector has its final size, since growth would move the values.
    std::vector<CJuxValue*> pointers;
    for (CJuxValue& argument : arguments) pointers.push_back(&argument);
    return CJuxRuntime::GetCurrentUser().CallActionEx(CJuxTransaction(), Object(action),
                                                      static_cast<std::uint32_t>(pointers.size()),
                                                      0, pointers.data());
  }

  // Runs `body` logged in as anna on a thread of its own.
  template <class Body>
  static void AsAnna(Body body) {
    // Capturing by reference works because the join comes before this function returns. A failed
    // ASSERT leaves only the lambda, so the body is skipped but the calling test goes on.
    std::thread([&] {
      ASSERT_EQ(CJuxRuntime::Login(), S_OK);
      ASSERT_EQ(CJuxRuntime::Login(Object(kAnna)), S_OK);
      body();
    }).join();
  }
};

TEST_F(SessionTest, WorkerLogsInAsAnotherUser) {
  AsAnna([] {
    EXPECT_TRUE(CJuxRuntime::GetCurrentUser() == Object(kAnna));
    EXPECT_TRUE(CJuxRuntime::GetCurrentUserEnvironment() == Object(kEnvironment));
    EXPECT_TRUE(CJuxRuntime::GetCurrentUserLanguage() == Object(kGerman));
    EXPECT_EQ(CurrentSession().user, kAnna);
    EXPECT_FALSE(CurrentSession().system);
  });
  // A thread started after anna's login still begins in the kernel context with no user.
  std::thread([] {
    EXPECT_EQ(CJuxRuntime::GetCurrentUser().GetResult(), OLE_E_BLANK);
    EXPECT_TRUE(CurrentSession().system);
  }).join();
}

TEST_F(SessionTest, RolesTheUserDoesNotHoldAreRefused) {
  AsAnna([] {
    const CJuxValue blank;
    EXPECT_TRUE(FAILED(CallOnUser(kActionSetRole, {Object(kRoleOther), blank, blank})));
    EXPECT_EQ(GetKernelError().error, kErrNotHeld);
    EXPECT_EQ(CJuxRuntime::GetCurrentUserRoleGroup().GetResult(), OLE_E_BLANK);

    // Only the group has to be a role the user holds. RoleOther, just refused as a group, is
    // accepted as the position.
    ASSERT_EQ(CallOnUser(kActionSetRole, {Object(kRoleHeld), Object(kRoleOther), Object(kBert)}),
              S_OK);
    EXPECT_TRUE(CJuxRuntime::GetCurrentUserRoleGroup() == Object(kRoleHeld));
    EXPECT_TRUE(CJuxRuntime::GetCurrentUserRolePosition() == Object(kRoleOther));
    EXPECT_TRUE(CJuxRuntime::GetCurrentUserRoleSubstUser() == Object(kBert));

    // A substitute must be a user; a refusal keeps the role in force.
    EXPECT_TRUE(FAILED(CallOnUser(kActionSetRole, {Object(kRoleHeld), blank, Object(kGerman)})));
    EXPECT_TRUE(FAILED(CallOnUser(kActionSetRole, {Object(kRoleOther), blank, blank})));
    EXPECT_TRUE(CJuxRuntime::GetCurrentUserRoleGroup() == Object(kRoleHeld));

    ASSERT_EQ(CallOnUser(kActionSetRole, {blank, blank, blank}), S_OK);
    EXPECT_EQ(CJuxRuntime::GetCurrentUserRoleGroup().GetResult(), OLE_E_BLANK);
  });
}

TEST_F(SessionTest, EnvironmentsAndTenantsTheUserDoesNotHoldAreRefused) {
  AsAnna([] {
    EXPECT_TRUE(FAILED(CallOnUser(kActionSetEnvironment, {Object(kOtherEnvironment)})));
    EXPECT_EQ(GetKernelError().error, kErrNotHeld);
    // Blank does not clear the environment but selects the user's own, the one the login had set.
    ASSERT_EQ(CallOnUser(kActionSetEnvironment, {CJuxValue()}), S_OK);
    EXPECT_TRUE(CJuxRuntime::GetCurrentUserEnvironment() == Object(kEnvironment));

    EXPECT_TRUE(FAILED(CallOnUser(kActionSetTenant, {Object(kClosedTenant)})));
    EXPECT_EQ(GetKernelError().error, kErrNotHeld);
    // The refused tenant was not set, so the current domain is still the primary one.
    EXPECT_TRUE(CJuxRuntime::GetCurrentDomain() == CJuxRuntime::GetPrimaryDomain());
    ASSERT_EQ(CallOnUser(kActionSetTenant, {Object(kOpenTenant)}), S_OK);
    EXPECT_TRUE(CJuxRuntime::GetCurrentDomain() == Object(kOpenTenant));
    ASSERT_EQ(CallOnUser(kActionSetTenant, {CJuxValue()}), S_OK);
    EXPECT_EQ(CJuxRuntime::GetCurrentTenant().GetResult(), OLE_E_BLANK);
  });
}

// A server signs the same user in request after request: a login follows
// what a commit changed of the user.
TEST_F(SessionTest, ALoginFollowsACommittedChangeOfTheUser) {
  // Commits on a new thread, which has the kernel's rights, while the calling thread stays logged
  // in as anna.
  const auto commit_language = [](const CJuxValueArray& languages) {
    std::thread([&] {
      CJuxTransaction transaction(CJuxTransaction::kCreateNew);
      ASSERT_EQ(Object(kAnna).SetAttribute(transaction, Object(Meta::kUserLanguage), languages),
                S_OK);
      ASSERT_EQ(transaction.Commit(), S_OK);
    }).join();
  };
  CJuxValueArray german;
  ASSERT_EQ(S_OK, german.Append(Object(kGerman)));
  std::thread([&] {
    ASSERT_EQ(CJuxRuntime::Login(Object(kAnna)), S_OK);
    EXPECT_EQ(CurrentSession().language, kGerman);
    commit_language(CJuxValueArray());
    // Logs in the same user again. A login that skipped reading a user already in force would
    // still show German here.
    ASSERT_EQ(CJuxRuntime::Login(Object(kAnna)), S_OK);
    EXPECT_EQ(CurrentSession().language, 0);
    EXPECT_EQ(CJuxRuntime::GetCurrentUserLanguage().GetResult(), OLE_E_BLANK);
    // Restores German, which the other tests of the suite expect from the shared model.
    commit_language(german);
    ASSERT_EQ(CJuxRuntime::Login(Object(kAnna)), S_OK);
    EXPECT_EQ(CurrentSession().language, kGerman);
    EXPECT_TRUE(CJuxRuntime::GetCurrentUserLanguage() == Object(kGerman));
    EXPECT_TRUE(CJuxRuntime::GetCurrentUser() == Object(kAnna));
    EXPECT_TRUE(FAILED(CJuxRuntime::Login(Object(kEnvironment)))) << "no user, kept or not";
  }).join();
}

// A role is an existing object but no language, so it is refused and German stays. Blank then
// means the user's own language and not none.
TEST_F(SessionTest, LanguageMustBeALanguage) {
  AsAnna([] {
    EXPECT_TRUE(FAILED(CallOnUser(kActionSetLanguage, {Object(kRoleHeld)})));
    EXPECT_TRUE(CJuxRuntime::GetCurrentUserLanguage() == Object(kGerman));
    ASSERT_EQ(CallOnUser(kActionSetLanguage, {CJuxValue()}), S_OK);
    EXPECT_TRUE(CJuxRuntime::GetCurrentUserLanguage() == Object(kGerman));
    EXPECT_EQ(CurrentSession().language, kGerman);
  });
}

}  // namespace
}  // namespace JuxLib

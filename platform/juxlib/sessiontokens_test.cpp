#include "juxlib/sessiontokens.h"

#include "juxlib/juxruntime.h"
#include "juxlib/kernelerror.h"
#include "juxlib/method.h"
#include "juxlib/testing/callaction.h"
#include "juxlib/testing/documents.h"
#include "wytgui/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace JuxLib {
namespace {

using Testing::Documents;

std::int64_t g_now = 1000;
std::int64_t TestClock() { return g_now; }

CJuxValue Text(const std::string& text) { return CJuxString::FromCStr(text.c_str()); }
CJuxValue Seconds(std::int64_t seconds) { return CJuxInteger::FromInt64(seconds); }

class SessionTokensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Documents::Load();
    ASSERT_FALSE(HasFatalFailure());
    ClearTokenSessionsForTesting();
    g_now = 1000;
    SetTokenSessionClockForTesting(TestClock);
  }
  void TearDown() override {
    SetTokenSessionClockForTesting(nullptr);
    ClearTokenSessionsForTesting();
  }

  static CJuxObject Object(ObjectId id) { return Store::Get().MakeObject(id); }

  // Runs `action` on `user` with a blank output first; the output's secret,
  // or the failure's kernel error in `error`.
  static HRESULT Run(ObjectId user, ObjectId action, std::vector<CJuxValue> inputs,
                     std::string* secret = nullptr, ObjectId* error = nullptr) {
    const CJuxTransaction transaction(CJuxTransaction::kCreateNew);
    inputs.insert(inputs.begin(), CJuxValue());
    ClearKernelError();
    const HRESULT hr =
        Testing::CallWithArguments(Object(user), transaction, Object(action), inputs);
    if (error != nullptr) *error = GetKernelError().error;
    if (SUCCEEDED(hr) && secret != nullptr) {
      const CJuxAggregate session = CJuxAggregate::FromValue(inputs[0]);
      EXPECT_EQ(session.GetTypeDefinition().GetID(), kTokenSessionType);
      const CJuxValue text = session.GetAttributeValue(Object(kTokenSecret), 0);
      *secret = text.GetTag() == JuxTag::kString ? CJuxString::GetChars(text) : std::string();
    }
    return hr;
  }

  static std::string Create(ObjectId user, std::int64_t lifetime, std::int64_t idle) {
    std::vector<CJuxValue> inputs(11);
    inputs[6] = Seconds(lifetime);
    inputs[7] = Seconds(idle);
    std::string secret;
    EXPECT_EQ(Run(user, kActionTokenSessionCreate, inputs, &secret), S_OK);
    return secret;
  }

  // The check of `secret` on `user`: 0 when it passes, else the kernel error.
  static ObjectId Check(ObjectId user, const std::string& secret, std::int64_t lifetime = 0,
                        std::int64_t idle = 0) {
    ObjectId error = 0;
    const HRESULT hr =
        Run(user, kActionTokenSessionCheck,
            {Text(secret), CJuxValue(), Seconds(lifetime), Seconds(idle)}, nullptr, &error);
    return SUCCEEDED(hr) ? 0 : error;
  }
};

TEST_F(SessionTokensTest, ASecretIsSixteenRandomBytesKeptOnlyForItsUser) {
  const std::string first = Create(Documents::kAnna, 0, 0);
  const std::string second = Create(Documents::kAnna, 0, 0);
  std::string bytes;
  ASSERT_TRUE(WytGuiBase::B64Str2Binary(first, bytes)) << first;
  EXPECT_EQ(bytes.size(), 16u);
  EXPECT_NE(first, second);
  EXPECT_EQ(Check(Documents::kAnna, first), 0u);
  EXPECT_EQ(Check(Documents::kAnna, second), 0u);
  EXPECT_EQ(Check(Documents::kBob, first), kErrSessionUnknown) << "another user's secret";
  EXPECT_EQ(Check(Documents::kAnna, first.substr(0, 20) + "AAA="), kErrSessionUnknown);
  EXPECT_EQ(Check(Documents::kAnna, ""), kErrSessionUnknown);
}

TEST_F(SessionTokensTest, ASessionExpiresByItsLifetimeOrIdleTime) {
  const std::string secret = Create(Documents::kAnna, 100, 30);
  g_now += 20;
  EXPECT_EQ(Check(Documents::kAnna, secret, 100, 30), 0u);
  g_now += 20;
  EXPECT_EQ(Check(Documents::kAnna, secret, 100, 30), 0u) << "the check was a use";
  g_now += 70;
  EXPECT_EQ(Check(Documents::kAnna, secret, 100, 30), kErrSessionUnknown) << "past its lifetime";
  EXPECT_EQ(Check(Documents::kAnna, secret, 0, 0), kErrSessionUnknown) << "and gone";

  const std::string idle = Create(Documents::kAnna, 0, 30);
  g_now += 31;
  EXPECT_EQ(Check(Documents::kAnna, idle, 0, 30), kErrSessionUnknown);
}

TEST_F(SessionTokensTest, ASignInLogsTheUserInAndALogoutEndsTheSession) {
  const std::string secret = Create(Documents::kAnna, 0, 0);
  ASSERT_EQ(Run(Documents::kAnna, kActionTokenSessionLogin,
                {Text(secret), CJuxValue(), CJuxValue(), Seconds(0), Seconds(0)}),
            S_OK);
  EXPECT_EQ(CJuxRuntime::GetCurrentUser().GetID(), Documents::kAnna);
  ASSERT_EQ(
      Run(Documents::kAnna, kActionTokenSessionLogout, {Text(secret), CJuxValue(), CJuxValue()}),
      S_OK);
  EXPECT_EQ(Check(Documents::kAnna, secret), kErrSessionUnknown);
  ObjectId error = 0;
  EXPECT_TRUE(FAILED(Run(Documents::kAnna, kActionTokenSessionLogout,
                         {Text(secret), CJuxValue(), CJuxValue()}, nullptr, &error)));
  EXPECT_EQ(error, kErrSessionUnknown) << "an ended session ends once";
}

// Each permitted caller runs its use case's action with its own
// parameters, and stands right below it on the call chain.
TEST_F(SessionTokensTest, EachPermittedCallerRunsItsUseCase) {
  const struct {
    ObjectId caller;
    ObjectId use_case;
  } pairs[] = {{kActionCreateSessionToken, kActionTokenCreateUseCase},
               {kActionSignInWithSessionToken, kActionTokenLoginUseCase},
               {kActionCheckSessionToken, kActionTokenCheckUseCase},
               {kActionEndSessionToken, kActionTokenLogoutUseCase}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair.use_case);
    ObjectId below = 0;
    std::string handed;
    ActionRegistry::Get().Script(pair.use_case, [&](ActionContext& call) {
      below = CJuxRuntime::GetThreadAction(1).GetID();
      handed = CJuxString::GetChars(GetParameterValue(call.method, 2));
      return SetParameter(call.method, 1, CJuxObject(), Text("answered"));
    });
    const CJuxTransaction transaction(CJuxTransaction::kCreateNew);
    std::vector<CJuxValue> arguments = {CJuxValue(), Text("given")};
    EXPECT_EQ(Testing::CallWithArguments(Object(Documents::kAnna), transaction, Object(pair.caller),
                                         arguments),
              S_OK);
    EXPECT_EQ(below, pair.caller);
    EXPECT_EQ(handed, "given");
    EXPECT_EQ(CJuxString::GetChars(arguments[0]), std::string("answered"));
  }
  ActionRegistry::Get().Reset();
}

}  // namespace
}  // namespace JuxLib

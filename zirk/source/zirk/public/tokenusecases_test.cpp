#include "public/tokenusecases.h"

#include "gate/testing/cookietest.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/result.h"
#include "juxlib/sessiontokens.h"
#include "juxlib/testing/callaction.h"
#include "language/testing/eventlogfile.h"
#include "public/sessiontoken.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

constexpr JuxLib::ObjectId kTokenComponent = JuxLib::MakeId(520, 1);
constexpr JuxLib::ObjectId kAnna = JuxLib::MakeId(520, 100);
const std::string kSecretText = WytGuiBase::Binary2B64Str("0123456789abcdef", 16);

CJuxValue Text(const std::string& text) { return JuxLib::CJuxString::FromCStr(text.c_str()); }

// The use cases called as the kernel calls them: a calling action runs the
// use case's action, whose handler is the use case.
class TokenUseCaseTest : public CookieTest {
 protected:
  using UseCase = HRESULT (*)(CJuxObject*, JuxLib::CJuxTransaction*, JuxLib::CJuxMethod*);

  void SetUp() override {
    CookieTest::SetUp();
    JuxLib::Testing::LoadedModels::Get().LoadOnce("token users", [] {
      JuxLib::ModelBuilder b;
      b.SetEntry("token users");
      b.Component(kTokenComponent, "TOKTEST", 1, 520);
      ASSERT_TRUE(b.User(kAnna, "anna", {}, 0));
      ASSERT_TRUE(b.Commit()) << b.GetError();
    });
    ConfigureCookieSettings({.lifetime = 30, .session_minutes = 5});
    std::string text;
    ASSERT_EQ(EncodeSessionToken(kAnna, kSecretText, text), S_OK);
    token_ = text;
  }

  // Runs `use_case` with `parameters`, called by `caller` (0: by no action);
  // its result and the parameters as it left them.
  HRESULT Run(UseCase use_case, std::vector<CJuxValue>& parameters,
              JuxLib::ObjectId caller = JuxId_CheckSessionToken) {
    const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    HRESULT result = E_UNEXPECTED;
    JuxLib::ActionRegistry::Get().Script(JuxId_GetSessionInfo, [&](JuxLib::ActionContext& call) {
      CJuxObject target;
      JuxLib::CJuxTransaction tx = call.transaction;
      result = use_case(&target, &tx, &call.method);
      for (std::uint32_t i = 0; i < parameters.size(); ++i) {
        parameters[i] = JuxLib::GetParameterValue(call.method, i + 1);
      }
      return S_OK;
    });
    const CJuxObject target = Object(kAnna);
    std::vector<CJuxValue> values = parameters;
    std::vector<CJuxValue*> arguments;
    for (CJuxValue& value : values) arguments.push_back(&value);
    const auto run = [&] {
      return target.CallActionEx(transaction, *JuxRef_GetSessionInfo(),
                                 static_cast<std::uint32_t>(arguments.size()), 0, arguments.data());
    };
    if (caller == 0) {
      EXPECT_EQ(run(), S_OK);
    } else {
      JuxLib::ActionRegistry::Get().Script(caller, [&](JuxLib::ActionContext&) { return run(); });
      EXPECT_EQ(target.CallActionEx(transaction, Object(caller), 0, 0, nullptr), S_OK);
    }
    // The scripts reach into this frame; a later call of either action must not.
    JuxLib::ActionRegistry::Get().Unbind(JuxId_GetSessionInfo);
    if (caller != 0) JuxLib::ActionRegistry::Get().Unbind(caller);
    return result;
  }

  // The kernel's token action `action` answers `session`, or fails with
  // the kernel error `error`; what it was handed is kept.
  void Kernel(JuxLib::ObjectId action, CJuxValue session,
              const JuxLib::CJuxObjectCache* error = nullptr) {
    JuxLib::ActionRegistry::Get().Script(
        action, [this, session, error](JuxLib::ActionContext& call) {
          handed_.clear();
          for (std::uint32_t i = 2; i <= JuxLib::GetParameterCount(call.method); ++i) {
            handed_.push_back(JuxLib::GetParameterValue(call.method, i));
          }
          if (error != nullptr) return JuxLib::CJuxRuntime::SetError(*error, "");
          return JuxLib::SetParameter(call.method, 1, CJuxObject(), session);
        });
  }

  static CJuxObject ErrorOf(HRESULT result) {
    return CJuxObject::FromValue(JuxLib::CJuxResult::GetError(result));
  }

  std::string token_;
  std::vector<CJuxValue> handed_;
  EventLogFile events_;
};

TEST_F(TokenUseCaseTest, ACheckHandsTheSecretAndDurationsAndAnswersTheUser) {
  Kernel(JuxId_TokenSessionCheck, Text("session"));
  std::vector<CJuxValue> parameters = {Text(token_), Text("two"), CJuxValue(), CJuxValue()};
  ASSERT_EQ(Run(OVTZIRKTokenCheck, parameters), S_OK);
  EXPECT_EQ(CJuxObject::FromValue(parameters[2]), Object(kAnna));
  EXPECT_EQ(JuxLib::CJuxString::GetChars(parameters[3]), std::string("session"));
  ASSERT_EQ(handed_.size(), 4u);
  EXPECT_EQ(JuxLib::CJuxString::GetChars(handed_[0]), kSecretText);
  EXPECT_EQ(JuxLib::CJuxString::GetChars(handed_[1]), std::string("two"));
  EXPECT_EQ(handed_[2].ToInteger(), 30 * 60);
  EXPECT_EQ(handed_[3].ToInteger(), 5 * 60);
  EXPECT_TRUE(events_.Records().empty());
}

TEST_F(TokenUseCaseTest, ALoginWritesItsTokenBackUnchanged) {
  Kernel(JuxId_TokenSessionLogin, Text("signed in"));
  std::vector<CJuxValue> parameters = {Text(token_), Text("2"), Text("3"), CJuxValue()};
  ASSERT_EQ(Run(OVTZIRKTokenLogin, parameters), S_OK);
  EXPECT_EQ(JuxLib::CJuxString::GetChars(parameters[0]), token_);
  EXPECT_EQ(JuxLib::CJuxString::GetChars(parameters[3]), std::string("signed in"));
  EXPECT_EQ(handed_.size(), 5u);
}

TEST_F(TokenUseCaseTest, RefusalsWriteNothing) {
  struct Case {
    const char* name;
    std::string token;
    JuxLib::ObjectId caller;
    const JuxLib::CJuxObjectCache* kernel;  // the check action's error
    const JuxLib::CJuxObjectCache* error;
    const char* logged;  // the event's "error", empty: none
  };
  const Case cases[] = {
      {"another caller", token_, JuxId_GetCookieOverrides, nullptr, JuxRef_ErrCallerNotPermitted(),
       ""},
      {"no caller", token_, 0, nullptr, JuxRef_ErrCallerNotPermitted(), ""},
      {"a short token", token_.substr(0, 28), JuxId_CheckSessionToken, nullptr,
       JuxRef_ErrTokenInvalid(), "Invalid token length 21"},
      {"no user", WytGuiBase::Binary2B64Str(std::string(24, '\0').data(), 24),
       JuxId_CheckSessionToken, nullptr, JuxRef_ErrTokenInvalid(), "Invalid user ID []: "},
      {"an unknown session", token_, JuxId_CheckSessionToken, JuxRef_ErrSessionUnknown(),
       JuxRef_ErrTokenInvalid(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Kernel(JuxId_TokenSessionCheck, Text("session"), c.kernel);
    std::vector<CJuxValue> parameters = {Text(c.token), Text("two"), Text("kept"), Text("kept")};
    const HRESULT result = Run(OVTZIRKTokenCheck, parameters, c.caller);
    EXPECT_TRUE(FAILED(result));
    EXPECT_EQ(ErrorOf(result), *c.error);
    EXPECT_EQ(JuxLib::CJuxString::GetChars(parameters[2]), std::string("kept"));
    EXPECT_EQ(JuxLib::CJuxString::GetChars(parameters[3]), std::string("kept"));
    const std::vector<nlohmann::json> records = events_.Records();
    if (*c.logged != 0) {
      ASSERT_FALSE(records.empty());
      EXPECT_EQ(records.back()["details"]["error"].get<std::string>().rfind(c.logged, 0), 0u)
          << records.back().dump();
    }
  }
}

TEST_F(TokenUseCaseTest, ASessionWithoutSecretIsMadeWithoutToken) {
  Kernel(JuxId_TokenSessionCreate, CJuxValue());
  std::vector<CJuxValue> parameters(11);
  parameters[9] = JuxLib::CJuxInteger::FromInt64(2);
  parameters[6] = Text("old");
  parameters[7] = Text("old");
  ASSERT_EQ(Run(OVTZIRKTokenCreate, parameters, JuxId_CreateSessionToken), S_OK);
  EXPECT_TRUE(JuxLib::IsEmptyValue(parameters[7])) << "no token";
  ASSERT_EQ(handed_.size(), 11u);
  EXPECT_TRUE(handed_[9].ToBoolean()) << "a non-zero integer is true";
  EXPECT_TRUE(JuxLib::IsEmptyValue(handed_[8])) << "an empty text goes as blank";
}

}  // namespace

namespace {

// Through the kernel's own token sessions and permitted callers: a session
// made for anna is checked by its token, ended, and then refused.
TEST_F(TokenUseCaseTest, TheKernelsSessionsServeTheUseCasesEndToEnd) {
  JuxLib::ActionRegistry& actions = JuxLib::ActionRegistry::Get();
  actions.Reset();
  const auto bind = [&](JuxLib::ObjectId action, UseCase use_case) {
    actions.BindBuiltIn(action, [use_case](JuxLib::ActionContext& call) {
      CJuxObject target = call.target;
      JuxLib::CJuxTransaction tx = call.transaction;
      return use_case(&target, &tx, &call.method);
    });
  };
  bind(JuxLib::kActionTokenCreateUseCase, OVTZIRKTokenCreate);
  bind(JuxLib::kActionTokenCheckUseCase, OVTZIRKTokenCheck);
  bind(JuxLib::kActionTokenLogoutUseCase, OVTZIRKTokenLogout);
  ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(kAnna)), S_OK);
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  const auto call = [&](JuxLib::ObjectId caller, std::vector<CJuxValue>& arguments) {
    return JuxLib::Testing::CallWithArguments(Object(kAnna), transaction, Object(caller),
                                              arguments);
  };

  std::vector<CJuxValue> made(11);
  ASSERT_EQ(call(JuxId_CreateSessionToken, made), S_OK);
  const std::string token = JuxLib::CJuxString::GetChars(made[7]);
  std::string complaint;
  ASSERT_TRUE(DecodeSessionToken(token, complaint).has_value()) << complaint;
  EXPECT_EQ(token.size(), 32u) << "24 bytes";

  std::vector<CJuxValue> checked = {Text(token), CJuxValue(), CJuxValue(), CJuxValue()};
  ASSERT_EQ(call(JuxId_CheckSessionToken, checked), S_OK);
  EXPECT_EQ(CJuxObject::FromValue(checked[2]), Object(kAnna));

  std::string changed = token;
  changed[20] = changed[20] == 'A' ? 'B' : 'A';
  std::vector<CJuxValue> forged = {Text(changed), CJuxValue(), CJuxValue(), CJuxValue()};
  EXPECT_TRUE(FAILED(call(JuxId_CheckSessionToken, forged)));

  std::vector<CJuxValue> ended = {Text(token), CJuxValue(), CJuxValue(), CJuxValue()};
  ASSERT_EQ(call(JuxId_EndSessionToken, ended), S_OK);
  const HRESULT refused = call(JuxId_CheckSessionToken, checked);
  EXPECT_EQ(ErrorOf(refused), *JuxRef_ErrTokenInvalid());
  actions.Reset();
}

}  // namespace

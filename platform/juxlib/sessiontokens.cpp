#include "juxlib/sessiontokens.h"

#include "juxlib/juxruntime.h"
#include "juxlib/kernelerror.h"
#include "juxlib/method.h"
#include "juxlib/store.h"
#include "wytgui/base64.h"
#include "wytsec/digest.h"
#include "wytsec/hmac.h"
#include "wytsec/random.h"
#include "wytsec/secencoding.h"

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace JuxLib {
namespace {

constexpr std::size_t kSecretBytes = 16;

std::int64_t SystemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

TokenSessionClock g_clock = SystemSeconds;

struct SessionLimits {
  std::int64_t lifetime = 0;  // seconds since creation; 0: none
  std::int64_t idle = 0;      // seconds since the last use; 0: none
};

struct TokenSession {
  std::string digest;
  std::int64_t created = 0;
  std::int64_t used = 0;
  SessionLimits limits;

  bool HasExpired(std::int64_t now, const SessionLimits& current) const {
    return (current.lifetime > 0 && now - created > current.lifetime) ||
           (current.idle > 0 && now - used > current.idle);
  }
};

std::string SecretDigest(const std::string& secret) {
  return WytOssSec::CreateDigest(secret, WytOssSec::kDigestSha256,
                                 WytOssSec::kSecEncodingBase64Url);
}

// Every user's sessions, for the whole process.
class TokenSessionTable {
 public:
  static TokenSessionTable& Get() {
    static TokenSessionTable table;
    return table;
  }

  void Add(ObjectId user, TokenSession session) {
    const std::lock_guard lock(mutex_);
    sessions_[user].push_back(std::move(session));
  }

  // Whether the user holds a live session with the secret; a found one is
  // used now, or ended when `end`. Every stored digest is compared, so that
  // the time taken tells nothing of which one matched.
  bool Use(ObjectId user, const std::string& secret, const std::optional<SessionLimits>& current,
           bool end) {
    if (secret.empty()) return false;
    const std::string digest = SecretDigest(secret);
    const std::int64_t now = g_clock();
    const std::lock_guard lock(mutex_);
    std::vector<TokenSession>& held = sessions_[user];
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < held.size(); ++i) {
      if (WytOssSec::ConstantTimeEquals(held[i].digest, digest) && !found) found = i;
    }
    if (!found) return false;
    TokenSession& session = held[*found];
    const bool live = !session.HasExpired(now, current.value_or(session.limits));
    if (live && !end) {
      session.used = now;
      return true;
    }
    held.erase(held.begin() + static_cast<std::ptrdiff_t>(*found));
    return live;
  }

  void Clear() {
    const std::lock_guard lock(mutex_);
    sessions_.clear();
  }

 private:
  std::mutex mutex_;
  std::unordered_map<ObjectId, std::vector<TokenSession>> sessions_;
};

std::string SessionTextOf(const CJuxValue& value) {
  return value.GetTag() == JuxTag::kString ? CJuxString::GetChars(value) : std::string();
}

std::int64_t DurationOf(const CJuxValue& value) {
  const JuxTag tag = value.GetTag();
  return tag == JuxTag::kInteger || tag == JuxTag::kEnum ? value.ToInteger() : 0;
}

SessionLimits SessionLimitsAt(const CJuxMethod& method, std::uint32_t lifetime) {
  return {DurationOf(GetParameterValue(method, lifetime)),
          DurationOf(GetParameterValue(method, lifetime + 1))};
}

// The aggregate the action answers, holding `secret` unless it is empty.
HRESULT AnswerSession(CJuxMethod& method, const std::string& secret) {
  CJuxAggregate session = CJuxAggregate::Create(Store::Get().MakeObject(kTokenSessionType));
  if (!secret.empty()) {
    const HRESULT hr = session.SetAttributeValue(Store::Get().MakeObject(kTokenSecret),
                                                 CJuxString::FromCStr(secret.c_str()));
    if (FAILED(hr)) return hr;
  }
  return SetParameter(method, 1, CJuxObject(), session);
}

HRESULT CreateTokenSession(ActionContext& call) {
  std::string bytes;
  if (const HRESULT hr = WytOssSec::RandomBytes(kSecretBytes, bytes); FAILED(hr)) return hr;
  const std::string secret = WytGuiBase::Binary2B64Str(bytes.data(), bytes.size());
  const std::int64_t now = g_clock();
  TokenSessionTable::Get().Add(call.target.GetID(),
                               {SecretDigest(secret), now, now, SessionLimitsAt(call.method, 8)});
  return AnswerSession(call.method, secret);
}

// The session the secret in parameter 2 names, used or ended.
HRESULT UseTokenSession(ActionContext& call, std::optional<std::uint32_t> limits, bool end) {
  const std::string secret = SessionTextOf(GetParameterValue(call.method, 2));
  std::optional<SessionLimits> current;
  if (limits) current = SessionLimitsAt(call.method, *limits);
  if (!TokenSessionTable::Get().Use(call.target.GetID(), secret, current, end)) {
    return RaiseKernelError(kErrSessionUnknown);
  }
  return AnswerSession(call.method, "");
}

HRESULT CheckTokenSession(ActionContext& call) { return UseTokenSession(call, 4, false); }

HRESULT LoginTokenSession(ActionContext& call) {
  if (const HRESULT hr = UseTokenSession(call, 5, false); FAILED(hr)) return hr;
  return CJuxRuntime::Login(call.target);
}

HRESULT LogoutTokenSession(ActionContext& call) { return UseTokenSession(call, {}, true); }

// A permitted caller: runs `use_case` with its own parameters.
ActionHandler RunUseCase(ObjectId use_case) {
  return [use_case](ActionContext& call) {
    return CallEmbeddedAction(call.target, call.transaction, Store::Get().MakeObject(use_case),
                              call.method);
  };
}

}  // namespace

void RegisterSessionTokenActions(ActionRegistry& registry) {
  registry.BindBuiltIn(kActionTokenSessionCreate, CreateTokenSession);
  registry.BindBuiltIn(kActionTokenSessionCheck, CheckTokenSession);
  registry.BindBuiltIn(kActionTokenSessionLogin, LoginTokenSession);
  registry.BindBuiltIn(kActionTokenSessionLogout, LogoutTokenSession);
  registry.BindBuiltIn(kActionCreateSessionToken, RunUseCase(kActionTokenCreateUseCase));
  registry.BindBuiltIn(kActionSignInWithSessionToken, RunUseCase(kActionTokenLoginUseCase));
  registry.BindBuiltIn(kActionCheckSessionToken, RunUseCase(kActionTokenCheckUseCase));
  registry.BindBuiltIn(kActionEndSessionToken, RunUseCase(kActionTokenLogoutUseCase));
}

void SetTokenSessionClockForTesting(TokenSessionClock clock) {
  g_clock = clock != nullptr ? clock : SystemSeconds;
}

void ClearTokenSessionsForTesting() { TokenSessionTable::Get().Clear(); }

}  // namespace JuxLib

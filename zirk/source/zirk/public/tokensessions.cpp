/*
 * Carries out the four token session operations against the kernel. Check, login and logout share
 * one path: decode the token, find its user, call the kernel action on that user with the secret,
 * and report a failure under the operation's name. Create goes the other way and packs the secret
 * of a new session into a token. Results are gathered in locals and handed to the caller only
 * after success.
 */
#include "public/tokensessions.h"

#include "gate/cookiesettings.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/result.h"
#include "public/tokenerror.h"

#include <string>

namespace {

using JuxLib::CJuxInteger;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

// The cookie settings count in minutes and the kernel actions take seconds: 30 minutes become
// 1800.
constexpr std::int64_t kSecondsPerMinute = 60;

// Both values are in seconds and of the same type, so a swap would compile; the kernel calls take
// lifetime first.
struct Durations {
  CJuxValue lifetime;
  CJuxValue second;
};

Durations UserDurations(const CJuxTransaction& transaction, const CJuxObject& user) {
  const CookieSettings settings =
      GetEffectiveCookieSettings(user, IsCookieSettingsUncached(transaction));
  return {CJuxInteger::FromInt64(settings.GetLifetimeMinutes() * kSecondsPerMinute),
          CJuxInteger::FromInt64(settings.GetSessionMinutes() * kSecondsPerMinute)};
}

// A text for the kernel: the empty one as blank.
CJuxValue TextOrBlank(const std::string& text) {
  return text.empty() ? CJuxValue() : CJuxValue(CJuxString::FromCStr(text.c_str()));
}

// A value that is no string reads as empty text, so a blank token ends in the complaint "Invalid
// token length 0" instead of a failed conversion.
std::string TextOf(const CJuxValue& value) {
  return value.GetTag() == JuxLib::JuxTag::kString ? CJuxString::GetChars(value) : std::string();
}

// The token's user and secret, each failure reported.
HRESULT OpenToken(const CJuxValue& token, CJuxObject& user, CJuxValue& secret) {
  SessionTokenParts parts;
  // Both steps report their own failure, so it is passed up as it is; another report would log it
  // twice.
  if (const HRESULT hr = DecodeTokenReporting(token, parts); FAILED(hr)) return hr;
  if (const HRESULT hr = GetTokenUser(parts.user_id, user); FAILED(hr)) return hr;
  secret = TextOrBlank(parts.secret);
  return S_OK;
}

// `call(user, secret)` with the token's user and secret: the kernel's token
// action, whose failure is reported as `function`'s.
template <class Call>
HRESULT OnTokenUser(const CJuxValue& token, std::string_view function, Call call) {
  CJuxObject owner;
  CJuxValue secret;
  if (const HRESULT hr = OpenToken(token, owner, secret); FAILED(hr)) return hr;
  const HRESULT hr = call(owner, secret);
  // Only the kernel call's failure is reported here, now that the owner is known and can be named.
  // Any success code becomes S_OK.
  return FAILED(hr) ? ReportTokenError(function, owner, hr, "") : S_OK;
}

}  // namespace

HRESULT DecodeTokenReporting(const CJuxValue& token, SessionTokenParts& parts) {
  std::string complaint;
  std::optional<SessionTokenParts> decoded = DecodeSessionToken(TextOf(token), complaint);
  if (!decoded) return ReportTokenComplaint("TokenDecode", complaint);
  // Reached only after a successful decoding, so a failure leaves the caller's parts unchanged.
  parts = std::move(*decoded);
  return S_OK;
}

HRESULT GetTokenUser(JuxLib::ObjectId id, CJuxObject& user) {
  const std::string address = SessionTokenUserAddress(id);
  const CJuxObject found = JuxLib::CJuxRuntime::GetObject(address.c_str(), false);
  if (const HRESULT hr = found.GetResult(); FAILED(hr)) {
    // The kernel's text goes into the message because the complaint passes no error object on: the
    // caller gets the token error, and the cause stays readable in telemetry and log.
    const std::string text = CJuxString::GetChars(JuxLib::CJuxResult::GetResultString(hr));
    return ReportTokenComplaint("GetUser", "Invalid user ID [" + address + "]: " + text);
  }
  // The id comes from the token's text and may name any object, so its class is checked. A class
  // test that gives no boolean counts as no user.
  if (!JuxLib::HasValue(found) || !found.HasClass(*JuxRef_User()).GetBooleanOr(false)) {
    return ReportTokenComplaint("GetUser", "Invalid user ID [" + address + "]");
  }
  user = found;
  return S_OK;
}

HRESULT SessionCreate(const CJuxTransaction& transaction, const SessionCreateInputs& inputs,
                      CJuxValue& session, CJuxValue& token) {
  // The session belongs to whoever is signed in, and the same user's id goes into the token below;
  // check, login and logout later call the kernel on the user that id names.
  const CJuxObject user = JuxLib::CJuxRuntime::GetCurrentUser();
  const Durations durations = UserDurations(transaction, user);
  CJuxValue made;
  // The order of the arguments matters: kinds are 1 and 2, texts 3 to 6, the durations 7 and 8,
  // then text9, flag10 and text11.
  const HRESULT hr = ObjectCallAction_TokenSessionCreate(
      user, transaction, made, inputs.kinds[0], inputs.kinds[1], inputs.texts[0], inputs.texts[1],
      inputs.texts[2], inputs.texts[3], durations.lifetime, durations.second,
      TextOrBlank(inputs.text9), JuxLib::CJuxBoolean::FromBool(inputs.flag10),
      TextOrBlank(inputs.text11));
  if (FAILED(hr)) return hr;
  CJuxValue packed;
  const JuxLib::CJuxAggregate aggregate = JuxLib::CJuxAggregate::FromValue(made);
  // An empty result is not read as an aggregate; it counts as a session without a secret, and the
  // token stays blank while the call succeeds.
  const std::string secret = JuxLib::IsEmptyValue(made)
                                 ? std::string()
                                 : CJuxString::GetChars(AggregateGetString_tokensecret(aggregate));
  if (!secret.empty()) {
    std::string text;
    if (const HRESULT encoded = EncodeSessionToken(user.GetID(), secret, text); FAILED(encoded)) {
      return encoded;
    }
    packed = CJuxString::FromCStr(text.c_str());
  }
  // Both outputs are set together at the end, so a failed encoding leaves the caller with neither.
  session = made;
  token = packed;
  return S_OK;
}

HRESULT SessionCheck(const CJuxTransaction& transaction, const CJuxValue& token,
                     const CJuxValue& text2, CJuxValue& user, CJuxValue& session) {
  return OnTokenUser(token, "SessionCheck", [&](const CJuxObject& owner, const CJuxValue& secret) {
    // The durations follow the settings of the token's owner, who need not be the current user.
    const Durations durations = UserDurations(transaction, owner);
    CJuxValue checked;
    const HRESULT hr = ObjectCallAction_TokenSessionCheck(
        owner, transaction, checked, secret, text2, durations.lifetime, durations.second);
    if (SUCCEEDED(hr)) {
      // The user is handed out only after the kernel accepted the secret. A token's id alone
      // proves nothing, since it can be decoded without knowing a valid secret.
      user = owner;
      session = checked;
    }
    return hr;
  });
}

HRESULT SessionLogin(const CJuxTransaction& transaction, const CJuxValue& token,
                     const CJuxValue& text2, const CJuxValue& text3, CJuxValue& session) {
  // The lambda runs inside OnTokenUser, before it returns, so capturing the parameters by
  // reference holds. The result it returns is reported there.
  return OnTokenUser(token, "SessionLogin", [&](const CJuxObject& owner, const CJuxValue& secret) {
    const Durations durations = UserDurations(transaction, owner);
    CJuxValue used;
    const HRESULT hr = ObjectCallAction_TokenSessionLogin(
        owner, transaction, used, secret, text2, text3, durations.lifetime, durations.second);
    if (SUCCEEDED(hr)) session = used;
    return hr;
  });
}

HRESULT SessionLogout(const CJuxTransaction& transaction, const CJuxValue& token,
                      const CJuxValue& text2, const CJuxValue& text3, CJuxValue& session) {
  return OnTokenUser(token, "SessionLogout", [&](const CJuxObject& owner, const CJuxValue& secret) {
    CJuxValue ended;
    // Ending a session takes no durations, so the owner's cookie settings are not read here.
    const HRESULT hr =
        ObjectCallAction_TokenSessionLogout(owner, transaction, ended, secret, text2, text3);
    if (SUCCEEDED(hr)) session = ended;
    return hr;
  });
}

/*
 * Issues the token in steps that each can end the attempt: find the current user, ask the user's
 * action for the issuer, read the subject, let the kernel serialise the claims, read the key file
 * and sign. The order matters, because the two cases with nobody to name return S_FALSE before the
 * key is looked at and without an engine error. Every other stop goes through Refuse, which
 * reports the reason and supplies the result to return.
 */
#include "appstate/webtoken.h"

#include "h/droppedresult.h"
#include "h/engineerror.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/transaction.h"
#include "wytgui/env.h"
#include "wytsec/jws.h"
#include "wytsec/keyfile.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdint>
#include <string_view>
#include <utility>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;

// Signed byte for byte as it stands, spaces included; "HS256" has to agree with the signing call
// in BuildWebToken.
constexpr std::string_view kHeader = R"({"alg": "HS256", "typ": "JWT"})";

// The returned value has to be a failure code: callers pass it straight on, and BuildWebToken
// tests the result of SerialiseClaims with FAILED.
HRESULT Refuse(std::string_view why) {
  return ReportEngineError(
      WytGuiBase::AnsiStr(fmt::format("The state-service token cannot be issued: {}", why)));
}

// The cast makes the code print as unsigned hex: E_FAIL becomes "(0x80004005)" and not a negative
// number.
HRESULT RefuseFailure(std::string_view why, HRESULT failure) {
  return Refuse(fmt::format("{} (0x{:08x})", why, static_cast<std::uint32_t>(failure)));
}

// What the user's action answers as the server's own web address.
HRESULT ReadIssuer(const CJuxObject& user, const JuxLib::CJuxTransaction& transaction,
                   CJuxValue& issuer) {
  // The last number of CallActionEx's counts is a bit mask of the arguments the action writes: 0b1
  // is the first one, here the issuer.
  CJuxValue* arguments[] = {&issuer};
  return user.CallActionEx(transaction, *JuxRef_GetServerAddress(), 1, 0b1, arguments);
}

// Nothing here refuses the token: a failed read leaves `identity` empty and ends in "null", just
// as a missing identity does.
CJuxValue ReadSubject(const CJuxObject& user, const JuxLib::CJuxTransaction& transaction) {
  JuxLib::CJuxAggregate identity;
  // A user without an identity is named "null".
  DropResult("reading the user's identity",
             identity.Assign(user.GetAttribute(transaction, *JuxRef_useridentity())));
  CJuxString subject;
  if (!JuxLib::IsEmptyValue(identity)) {
    subject = identity.GetStr(transaction, *JuxRef_identitysubject());
  }
  return CJuxString::ToAnsiStr(subject).IsEmpty() ? CJuxString::FromCStr("null") : subject;
}

CJuxValue Integer(std::int64_t value) {
  return JuxLib::CJuxValueArray::FromInteger(JuxLib::CJuxInteger::FromInt64(value));
}

// The claims dictionary, every claim entered or the first failure.
HRESULT EnterClaims(JuxLib::CJuxDictionary& claims, const CJuxValue& subject,
                    const CJuxValue& issuer) {
  // The clock is read once for both times, so "exp" minus "iat" is exactly the lifetime: issued at
  // 1000, the token ends at 1300.
  const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  // An array keeps the order, and the claims appear in the signed text in the order they are
  // entered.
  const std::pair<const char*, CJuxValue> entries[] = {
      {"sub", JuxLib::CJuxValueArray::FromString(subject)},
      {"iss", JuxLib::CJuxValueArray::FromString(issuer)},
      {"iat", Integer(now)},
      {"exp", Integer(now + kWebTokenLifetimeSeconds)},
  };
  for (const auto& [key, value] : entries) {
    if (const HRESULT entered = claims.SetEntry(key, value); FAILED(entered)) return entered;
  }
  return S_OK;
}

// The claims text that the kernel makes of the claims dictionary; a claim
// that cannot be entered or a failed serialisation refuses the token, and
// so does an empty text.
HRESULT SerialiseClaims(const CJuxObject& user, const JuxLib::CJuxTransaction& transaction,
                        const CJuxValue& subject, const CJuxValue& issuer,
                        WytGuiBase::AnsiStr& claims_text) {
  JuxLib::CJuxDictionary claims = JuxLib::CJuxRuntime::CreateDictionary();
  if (const HRESULT entered = EnterClaims(claims, subject, issuer); FAILED(entered)) {
    return RefuseFailure("a claim could not be entered", entered);
  }
  CJuxValue dictionary = claims;
  CJuxValue text;
  CJuxValue blank;
  CJuxValue no_values = JuxLib::CJuxValueArray();
  // Mask 0b10 marks the second argument, `text`, as the one the action writes.
  CJuxValue* arguments[] = {&dictionary, &text, &blank, &no_values};
  const HRESULT encoded =
      user.CallActionEx(transaction, *JuxRef_EncodeClientText(), 4, 0b10, arguments);
  if (FAILED(encoded)) return RefuseFailure("the kernel made no text of its claims", encoded);
  claims_text = CJuxString::ToAnsiStr(text);
  return claims_text.IsEmpty() ? Refuse("the kernel made no text of its claims") : S_OK;
}

}  // namespace

HRESULT BuildWebToken(const JuxLib::CJuxTransaction& transaction, std::string& token) {
  // Cleared first, so that each early return below leaves an empty token and not the caller's old
  // one.
  token.clear();
  const CJuxObject user = JuxLib::CJuxRuntime::GetCurrentUser();
  if (!JuxLib::HasValue(user)) return S_FALSE;
  CJuxValue issuer;
  if (const HRESULT read = ReadIssuer(user, transaction, issuer); FAILED(read)) {
    return RefuseFailure("the server's address could not be read", read);
  }
  // Checked before the key file is read, so an engine without a server address needs no key.
  if (CJuxString::ToAnsiStr(issuer).IsEmpty()) return S_FALSE;
  WytGuiBase::AnsiStr claims;
  const HRESULT serialised =
      SerialiseClaims(user, transaction, ReadSubject(user, transaction), issuer, claims);
  if (FAILED(serialised)) return serialised;

  std::string key;
  std::string error;
  // An unset setting also ends up here: ReadKeyFile words the reason in `error`, and the setting's
  // name is added for whoever has to correct it.
  if (FAILED(WytOssSec::ReadKeyFile(WytGuiBase::GetEnv(kStateServiceKeyFileSetting), key, error))) {
    return Refuse(fmt::format("{} (setting {})", error, kStateServiceKeyFileSetting));
  }
  const HRESULT hr = WytOssSec::SignCompactHs256(kHeader, claims.View(), key, token);
  return FAILED(hr) ? Refuse("signing failed") : S_OK;
}

#include "appstate/webtoken.h"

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
#include <string_view>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;

constexpr std::string_view kHeader = R"({"alg": "HS256", "typ": "JWT"})";

HRESULT Refuse(std::string_view why) {
  return ReportEngineError(
      WytGuiBase::AnsiStr(fmt::format("The state-service token cannot be issued: {}", why)));
}

CJuxValue ReadIssuer(const CJuxObject& user, const JuxLib::CJuxTransaction& transaction) {
  CJuxValue issuer;
  CJuxValue* arguments[] = {&issuer};
  user.CallActionEx(transaction, *JuxRef_GetServerAddress(), 1, 0b1, arguments);
  return issuer;
}

CJuxValue ReadSubject(const CJuxObject& user, const JuxLib::CJuxTransaction& transaction) {
  JuxLib::CJuxAggregate identity;
  identity.Assign(user.GetAttribute(transaction, *JuxRef_useridentity()));
  CJuxString subject;
  if (!JuxLib::IsEmptyValue(identity)) {
    subject = identity.GetStr(transaction, *JuxRef_identitysubject());
  }
  return CJuxString::ToAnsiStr(subject).IsEmpty() ? CJuxString::FromCStr("null") : subject;
}

CJuxValue Integer(std::int64_t value) {
  return JuxLib::CJuxValueArray::FromInteger(JuxLib::CJuxInteger::FromInt64(value));
}

// The claims text that the kernel makes of the claims dictionary; empty
// when it makes none.
WytGuiBase::AnsiStr SerialiseClaims(const CJuxObject& user,
                                    const JuxLib::CJuxTransaction& transaction,
                                    const CJuxValue& subject, const CJuxValue& issuer) {
  const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  JuxLib::CJuxDictionary claims = JuxLib::CJuxRuntime::CreateDictionary();
  claims.SetEntry("sub", JuxLib::CJuxValueArray::FromString(subject));
  claims.SetEntry("iss", JuxLib::CJuxValueArray::FromString(issuer));
  claims.SetEntry("iat", Integer(now));
  claims.SetEntry("exp", Integer(now + kWebTokenLifetimeSeconds));
  CJuxValue dictionary = claims;
  CJuxValue text;
  CJuxValue blank;
  CJuxValue no_values = JuxLib::CJuxValueArray();
  CJuxValue* arguments[] = {&dictionary, &text, &blank, &no_values};
  user.CallActionEx(transaction, *JuxRef_EncodeClientText(), 4, 0b10, arguments);
  return CJuxString::ToAnsiStr(text);
}

}  // namespace

HRESULT BuildWebToken(const JuxLib::CJuxTransaction& transaction, std::string& token) {
  token.clear();
  const CJuxObject user = JuxLib::CJuxRuntime::GetCurrentUser();
  if (!JuxLib::HasValue(user)) return S_FALSE;
  const CJuxValue issuer = ReadIssuer(user, transaction);
  if (CJuxString::ToAnsiStr(issuer).IsEmpty()) return S_FALSE;
  const WytGuiBase::AnsiStr claims =
      SerialiseClaims(user, transaction, ReadSubject(user, transaction), issuer);
  if (claims.IsEmpty()) return Refuse("the kernel made no text of its claims");

  std::string key;
  std::string error;
  if (FAILED(WytOssSec::ReadKeyFile(WytGuiBase::GetEnv(kStateServiceKeyFileSetting), key, error))) {
    return Refuse(fmt::format("{} (setting {})", error, kStateServiceKeyFileSetting));
  }
  const HRESULT hr = WytOssSec::SignCompactHs256(kHeader, claims.View(), key, token);
  return FAILED(hr) ? Refuse("signing failed") : S_OK;
}

#include "host/authenticator.h"

#include "com/bstr.h"
#include "host/hostmodel.h"
#include "host/httptext.h"
#include "host/loopback.h"
#include "host/passwordhash.h"
#include "juxlib/metamodel.h"
#include "juxlib/store.h"
#include "juxlib/transaction.h"
#include "wytgui/base64.h"

#include <fmt/format.h>

#include <optional>
#include <string_view>

using JuxLib::ObjectId;
using JuxLib::ObjectKey;
using JuxLib::Store;

namespace {

// Checked against when there is nothing to check against, so that a refusal
// takes as long whether the user exists or not.
constexpr std::string_view kStandInHash =
    "pbkdf2-sha256$210000$c3RhbmQtaW4tc2FsdA==$9Yu1XaAOZv8kSBnvHo1FzAPdkJGcQIPaEA5BcqAPOqI=";

struct Credentials {
  std::string user;
  std::string password;
};

std::string Variable(IWSInOut& request, const char* name) {
  Bstr value;
  if (FAILED(request.GetServerVariable(Bstr(std::string_view(name)).Get(), value.Put(), 0))) {
    return {};
  }
  return value.Utf8();
}

// "Basic <Base64 of user:password>"; nothing for any other form.
std::optional<Credentials> ParseBasic(std::string_view header) {
  constexpr std::string_view kScheme = "Basic ";
  if (header.size() <= kScheme.size() || !EqualsIgnoreCase(header.substr(0, 6), kScheme)) {
    return std::nullopt;
  }
  std::string decoded;
  if (!WytGuiBase::B64Str2Binary(header.substr(kScheme.size()), decoded)) return std::nullopt;
  const auto colon = decoded.find(':');
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  return Credentials{decoded.substr(0, colon), decoded.substr(colon + 1)};
}

bool IsActive(const JuxLib::CJuxTransaction& committed, ObjectId user) {
  return Store::Get()
      .ReadUnchecked(committed, ObjectKey{user, 0}, JuxLib::Meta::kUserActive)
      .ToBoolean();
}

// The password hash of the user's one credential; empty when it has none or
// several.
std::string PasswordHashOf(ObjectId user) {
  const JuxLib::CJuxTransaction committed;
  const Store& store = Store::Get();
  std::string hash;
  int found = 0;
  for (ObjectId credential : store.GetObjectsOfClass(committed, HostModel::kCredential, true)) {
    const ObjectKey key{credential, 0};
    const std::optional<ObjectKey> owner =
        Store::KeyOf(store.ReadUnchecked(committed, key, HostModel::kCredentialUser));
    if (!owner || owner->id != user) continue;
    ++found;
    hash =
        JuxLib::CJuxString::GetChars(store.ReadUnchecked(committed, key, HostModel::kPasswordHash));
  }
  return found == 1 ? hash : std::string();
}

}  // namespace

ObjectId FindUserByName(const std::string& name) {
  const JuxLib::CJuxTransaction committed;
  const Store& store = Store::Get();
  ObjectId user = 0;
  for (ObjectId candidate : store.GetObjectsOfClass(committed, JuxLib::Meta::kUser, true)) {
    if (store.GetReferenceName(committed, candidate) != name) continue;
    if (user != 0) return 0;
    user = candidate;
  }
  return user != 0 && IsActive(committed, user) ? user : 0;
}

bool Authenticator::Prepare(std::string* error) {
  if (mode_ != HostAuth::kLoopbackUser) return true;
  loopback_user_ = FindUserByName(user_name_);
  if (loopback_user_ == 0) *error = fmt::format("no active user named '{}'", user_name_);
  return loopback_user_ != 0;
}

Authentication Authenticator::Authenticate(IWSInOut& request) const {
  return mode_ == HostAuth::kLoopbackUser ? Loopback(request) : Basic(request);
}

Authentication Authenticator::Basic(IWSInOut& request) const {
  const std::optional<Credentials> credentials =
      ParseBasic(Variable(request, "HTTP_AUTHORIZATION"));
  if (!credentials) return {};
  const ObjectId user = FindUserByName(credentials->user);
  const std::string hash = user != 0 ? PasswordHashOf(user) : std::string();
  if (hash.empty()) {
    VerifyPassword(credentials->password, kStandInHash);
    return {};
  }
  if (!VerifyPassword(credentials->password, hash)) return {};
  return {Authentication::Outcome::kUser, user};
}

Authentication Authenticator::Loopback(IWSInOut& request) const {
  if (!IsLoopbackAddress(Variable(request, "REMOTE_ADDR"))) {
    return {Authentication::Outcome::kForbidden, 0};
  }
  return {Authentication::Outcome::kUser, loopback_user_};
}

/*
 * Turns a request into the user it acts for, or into a refusal with a hold and a retry time.
 * Prepare must succeed before request threads call Authenticate: it sets loopback_user_ or
 * stand_in_hash_, which are then read without a lock. Basic sign-in looks up the user and the hash
 * in the model, then asks the cache, the address's delay and the derivation pool in that order,
 * and stops at the first that settles the attempt.
 */
#include "host/authenticator.h"

#include "com/bstr.h"
#include "com/inplacebstr.h"
#include "host/hostmodel.h"
#include "host/httptext.h"
#include "host/loopback.h"
#include "juxlib/metamodel.h"
#include "juxlib/store.h"
#include "juxlib/transaction.h"
#include "wytgui/base64.h"
#include "wytsec/passwordhash.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>

using JuxLib::ObjectId;
using JuxLib::ObjectKey;
using JuxLib::Store;

namespace {

// A few seconds: the derivations in the queue are done by then.
constexpr std::chrono::seconds kBusyRetry{2};

struct Credentials {
  std::string user;
  std::string password;
};

// A variable that cannot be read gives an empty string, so callers treat it like an empty header.
std::string Variable(IWSInOut& request, const char* name) {
  Bstr value;
  if (FAILED(request.GetServerVariable(InPlaceBstr(name).Get(), value.Put(), 0))) {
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
  // The first colon splits, so a password may contain colons: "ann:a:b" is user "ann" with
  // password "a:b". An empty user name is refused here; an empty password goes on to be checked.
  const auto colon = decoded.find(':');
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  return Credentials{decoded.substr(0, colon), decoded.substr(colon + 1)};
}

bool IsActive(const JuxLib::CJuxTransaction& committed, ObjectId user) {
  return Store::Get()
      .ReadUnchecked(committed, ObjectKey{user, 0}, JuxLib::Meta::kUserActive)
      .ToBoolean();
}

// Calls `visit(owner, hash)` for each credential of the model.
template <class Visit>
void ForEachCredential(Visit visit) {
  const JuxLib::CJuxTransaction committed;
  const Store& store = Store::Get();
  for (ObjectId credential : store.GetObjectsOfClass(committed, HostModel::kCredential, true)) {
    const ObjectKey key{credential, 0};
    const std::optional<ObjectKey> owner =
        Store::KeyOf(store.ReadUnchecked(committed, key, HostModel::kCredentialUser));
    // A credential without a user is visited with owner 0. That matches no lookup, since Basic
    // asks for a hash only when the user is not 0.
    visit(owner ? owner->id : 0, JuxLib::CJuxString::GetChars(store.ReadUnchecked(
                                     committed, key, HostModel::kPasswordHash)));
  }
}

// The password hash of the user's one credential; empty when it has none or
// several.
std::string PasswordHashOf(ObjectId user) {
  std::string hash;
  int found = 0;
  ForEachCredential([&](ObjectId owner, std::string text) {
    if (owner != user) return;
    ++found;
    hash = std::move(text);
  });
  // With several credentials `hash` holds just the last one visited, so it counts only when one
  // was found.
  return found == 1 ? hash : std::string();
}

// The iterations most credentials of the model use; the README's when there
// are none.
std::uint32_t UsualIterations() {
  std::map<std::uint32_t, int> counts;
  ForEachCredential([&](ObjectId, const std::string& hash) {
    // A hash whose iterations cannot be read has no say in the count.
    if (const std::optional<std::uint32_t> iterations = PasswordIterations(hash)) {
      ++counts[*iterations];
    }
  });
  if (counts.empty()) return kDefaultPasswordIterations;
  // On a tie the smaller number wins: the map is ordered by iterations and max_element keeps the
  // first of equal counts.
  return std::max_element(counts.begin(), counts.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

// An attempt within an address's wait: held for the wait (up to the
// longest hold), then told when to try again.
Authentication Throttled(std::chrono::milliseconds wait) {
  // A wait of 45 s is held for 30 s and leaves a retry after 15 s. A wait of 10 s is held in full,
  // and the zero that remains is raised to 1 s.
  const std::chrono::milliseconds hold =
      std::min<std::chrono::milliseconds>(wait, Authenticator::kLongestHold);
  const auto retry = std::chrono::ceil<std::chrono::seconds>(wait - hold);
  return {Authentication::Outcome::kThrottled, 0, std::max(retry, std::chrono::seconds(1)), hold};
}

}  // namespace

ObjectId FindUserByName(const std::string& name) {
  const JuxLib::CJuxTransaction committed;
  const Store& store = Store::Get();
  ObjectId user = 0;
  for (ObjectId candidate : store.GetObjectsOfClass(committed, JuxLib::Meta::kUser, true)) {
    if (store.GetReferenceName(committed, candidate) != name) continue;
    // A second match makes the name ambiguous whether or not either user is active, as activity is
    // read only for a single match.
    if (user != 0) return 0;
    user = candidate;
  }
  return user != 0 && IsActive(committed, user) ? user : 0;
}

Authenticator::Authenticator(HostAuth mode, std::string user_name, SignInSettings settings)
    : mode_(mode),
      user_name_(std::move(user_name)),
      derivations_(settings.check ? std::move(settings.check) : &VerifyPassword,
                   settings.derivation_threads, settings.derivation_queue),
      delays_(settings.failure_delay),
      cache_(kCacheCapacity, kCacheLifetime),
      trusted_proxies_(std::move(settings.trusted_proxies)) {}

bool Authenticator::Prepare(std::string* error) {
  if (mode_ == HostAuth::kBasic) {
    // Made from the model's own credentials so that an attempt without a hash costs about as much
    // as one with a hash.
    stand_in_hash_ = StandInHash(UsualIterations());
    if (stand_in_hash_.empty()) *error = "no random bytes for the stand-in password hash";
    return !stand_in_hash_.empty();
  }
  loopback_user_ = FindUserByName(user_name_);
  if (loopback_user_ == 0) *error = fmt::format("no active user named '{}'", user_name_);
  return loopback_user_ != 0;
}

Authentication Authenticator::Authenticate(IWSInOut& request) {
  return mode_ == HostAuth::kLoopbackUser ? Loopback(request) : Basic(request);
}

Authentication Authenticator::Basic(IWSInOut& request) {
  using Outcome = Authentication::Outcome;
  const std::optional<Credentials> credentials =
      ParseBasic(Variable(request, "HTTP_AUTHORIZATION"));
  if (!credentials) return {};
  const ObjectId user = FindUserByName(credentials->user);
  const std::string hash = user != 0 ? PasswordHashOf(user) : std::string();
  // The user and the hash are read anew for each request, so a user no longer active has no hash
  // here and cannot sign in from the cache. The cache comes before the delay, so a remembered
  // password still works while its address waits.
  if (!hash.empty() && cache_.Holds(credentials->user, credentials->password, user, hash)) {
    return {Outcome::kUser, user};
  }
  const std::string address = ClientAddress(request);
  if (const std::chrono::milliseconds wait = delays_.Remaining(address); wait.count() > 0) {
    return Throttled(wait);
  }
  const DerivationPool::Result result =
      derivations_.Verify(credentials->password, hash.empty() ? stand_in_hash_ : hash);
  // A busy answer says nothing about the password, so it does not count as a failure.
  if (result == DerivationPool::Result::kBusy) return {Outcome::kBusy, 0, kBusyRetry, kBusyHold};
  if (result != DerivationPool::Result::kMatch || hash.empty()) {
    delays_.Failed(address);
    Authentication refused;
    // Read after Failed, so the hold covers the delay that this failure has just started.
    refused.hold = std::min<std::chrono::milliseconds>(delays_.Remaining(address), kLongestHold);
    return refused;
  }
  delays_.Succeeded(address);
  cache_.Remember(credentials->user, credentials->password, user, hash);
  return {Outcome::kUser, user};
}

std::string Authenticator::ClientAddress(IWSInOut& request) const {
  const std::string peer = Variable(request, "REMOTE_ADDR");
  // Without a proxy list the forwarded header is not read, and failures count against the peer
  // itself.
  if (!trusted_proxies_) return peer;
  const TrustedProxyList proxies = trusted_proxies_();
  return FindTrustedRemoteAddress(Variable(request, "HTTP_X_FORWARDED_FOR"), peer, &proxies);
}

Authentication Authenticator::Loopback(IWSInOut& request) const {
  if (!IsLoopbackAddress(Variable(request, "REMOTE_ADDR"))) {
    return {Authentication::Outcome::kForbidden, 0};
  }
  return {Authentication::Outcome::kUser, loopback_user_};
}

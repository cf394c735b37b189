// Who a request acts for. The host never takes a user that the request
// merely names: with "basic" the request must show the user's password
// (HTTP Basic, checked against the user's credential in the model), with
// "loopback-user" it must come from this machine and acts as the one
// configured user.
//
// Users are named by their reference name ("anna"), which must belong to
// exactly one active user. An unknown user, a user without a credential and
// a wrong password are refused alike and cost the same: each attempt derives
// one key, against a stand-in hash of the model's usual iterations when
// there is no credential to check. A password that matched lately is taken
// from the credential cache without a derivation. Derivations run on a pool
// of their own; when it is full the attempt is answered 503, a moment later.
// After a failure
// from an address its attempts wait for a delay that doubles with each
// failure: the failure's own refusal is held until the delay ends, and an
// attempt within the delay is not checked but held too and answered 429; a
// success checked clears the address's doubling. The address is the client
// a trusted reverse proxy names (X-Forwarded-For), so that behind a proxy
// one client's failures hold only that client.
#pragma once

#include "addresses/trustedclient.h"
#include "host/credentialcache.h"
#include "host/derivationpool.h"
#include "host/failuredelays.h"
#include "host/options.h"
#include "host/wsinout.h"
#include "juxlib/address.h"

#include <chrono>
#include <functional>
#include <string>

struct Authentication {
  enum class Outcome {
    kUser,       // `user` is signed in
    kChallenge,  // no valid credentials: answer 401 with a Basic challenge
    kForbidden,  // not served: answer 403
    kBusy,       // no derivation free: answer 503 with Retry-After
    kThrottled,  // the address waits after failures: answer 429 with Retry-After
  };
  Outcome outcome = Outcome::kChallenge;
  JuxLib::ObjectId user = 0;
  std::chrono::seconds retry_after{0};  // kBusy, kThrottled
  // How long the refusal waits before it goes out: after a failure, the
  // address's wait (up to kLongestHold); kBusyHold when busy.
  std::chrono::milliseconds hold{0};
};

// How Basic sign-in spends its derivations.
struct SignInSettings {
  unsigned derivation_threads = 2;
  std::size_t derivation_queue = 2;
  std::chrono::milliseconds failure_delay{1000};  // zero: no delay
  DerivationPool::Check check;                    // empty: PBKDF2 (VerifyPassword)
  // The trusted reverse proxies, asked at each attempt; empty: none.
  std::function<TrustedProxyList()> trusted_proxies;
};

class Authenticator {
 public:
  static constexpr std::size_t kCacheCapacity = 1024;
  static constexpr std::chrono::seconds kCacheLifetime{60};
  static constexpr std::chrono::seconds kLongestHold{30};
  // A client that retries at once cannot spin on busy answers.
  static constexpr std::chrono::milliseconds kBusyHold{500};

  Authenticator(HostAuth mode, std::string user_name, SignInSettings settings = {});

  // Finds the configured user of "loopback-user" in the loaded model, or
  // makes Basic's stand-in hash after the model's credentials; false with
  // *error when that fails.
  bool Prepare(std::string* error);

  // Called on request threads, concurrently.
  Authentication Authenticate(IWSInOut& request);

 private:
  Authentication Basic(IWSInOut& request);
  Authentication Loopback(IWSInOut& request) const;
  // The address whose failures the attempt counts with.
  std::string ClientAddress(IWSInOut& request) const;

  const HostAuth mode_;
  const std::string user_name_;
  JuxLib::ObjectId loopback_user_ = 0;
  std::string stand_in_hash_;
  DerivationPool derivations_;
  FailureDelays delays_;
  CredentialCache cache_;
  const std::function<TrustedProxyList()> trusted_proxies_;
};

// The active user whose reference name is `name`; 0 when there is none or
// more than one.
JuxLib::ObjectId FindUserByName(const std::string& name);

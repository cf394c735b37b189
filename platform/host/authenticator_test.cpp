/*
 * Runs the authenticator against a small test model, with requests built in memory. Basic sign-in
 * is checked for its outcomes, the number of derivations, the cache, the delay per address and a
 * full pool; loopback sign-in for its peer and its configured user. Tests that count or block
 * derivations put their own check into SignInSettings. Each one calls Prepare first, since
 * Authenticate relies on what it sets.
 */
#include "host/authenticator.h"

#include "host/hostrequest.h"
#include "host/testing/hostkernel.h"
#include "juxlib/juxruntime.h"
#include "juxlib/store.h"
#include "juxlib/transaction.h"
#include "wytgui/base64.h"
#include "wytsec/passwordhash.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

using Outcome = Authentication::Outcome;

std::string BasicHeader(std::string_view credentials) {
  return "Basic " + WytGuiBase::Binary2B64Str(credentials.data(), credentials.size());
}

// An authorization of nullopt leaves the header out altogether. With no trusted proxies set,
// `peer` is the address that failures count against.
ComPtr<ComObject<HostRequest>> Request(std::optional<std::string> authorization,
                                       std::string peer = "127.0.0.1") {
  HostRequestInput input;
  input.method = "GET";
  input.path = "/";
  input.remote_address = std::move(peer);
  if (authorization) input.headers.push_back({"Authorization", *authorization});
  return HostRequest::Create(std::move(input));
}

class AuthenticatorTest : public testing::Test {
 protected:
  // Loads the test model before each test, so that Prepare and the lookups find its users and
  // credentials.
  void SetUp() override { HostTesting::LoadHostKernel(); }
};

TEST_F(AuthenticatorTest, BasicAcceptsOnlyTheRightPasswordOfOneActiveUser) {
  SignInSettings settings;
  // All cases come from one address; with a delay, the first wrong password would have the later
  // ones throttled.
  settings.failure_delay = {};
  Authenticator basic(HostAuth::kBasic, "", settings);
  std::string error;
  ASSERT_TRUE(basic.Prepare(&error)) << error;
  struct Case {
    std::optional<std::string> header;
    Outcome outcome;
  } cases[] = {
      {BasicHeader("ann:pw"), Outcome::kUser},
      {"basic " + BasicHeader("ann:pw").substr(6), Outcome::kUser},
      {BasicHeader("ann:PW"), Outcome::kChallenge},
      {BasicHeader("ann:"), Outcome::kChallenge},
      {BasicHeader("nobody:pw"), Outcome::kChallenge},
      {BasicHeader("bob:pw"), Outcome::kChallenge},             // no credential
      {BasicHeader("eve:pw"), Outcome::kChallenge},             // not active
      {BasicHeader("dup:pw"), Outcome::kChallenge},             // not one user
      {BasicHeader("JUX.1.2100.1.2:pw"), Outcome::kChallenge},  // names only
      {BasicHeader("annpw"), Outcome::kChallenge},
      {BasicHeader(":pw"), Outcome::kChallenge},
      {"Basic !!!", Outcome::kChallenge},
      {"Bearer abc", Outcome::kChallenge},
      {std::nullopt, Outcome::kChallenge},
  };
  for (const Case& c : cases) {
    const Authentication result = basic.Authenticate(*Request(c.header).Get());
    EXPECT_EQ(result.outcome, c.outcome) << c.header.value_or("(none)");
    // A refusal must carry user 0, so that no caller can take a user from it.
    EXPECT_EQ(result.user, c.outcome == Outcome::kUser ? HostTesting::kAnn : 0)
        << c.header.value_or("(none)");
  }
}

// A derivation that counts its calls and checks as PBKDF2 does.
struct CountingCheck {
  // Held by shared pointers, because the check is copied into the settings and the pool: each copy
  // then counts into the same objects the test reads.
  std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<std::vector<std::string>> hashes = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<std::mutex> mutex = std::make_shared<std::mutex>();

  SignInSettings Settings(std::chrono::milliseconds failure_delay = {}) const {
    SignInSettings settings;
    settings.failure_delay = failure_delay;
    // Captures a copy of this object, so the check does not depend on the CountingCheck staying
    // alive.
    settings.check = [*this](std::string_view password, std::string_view hash) {
      ++*calls;
      // The check runs on the pool's threads, so the vector needs the lock; the counter is atomic
      // and does not.
      const std::lock_guard lock(*mutex);
      hashes->emplace_back(hash);
      return VerifyPassword(password, hash);
    };
    return settings;
  }
};

TEST_F(AuthenticatorTest, EveryAttemptDerivesOnceWhateverTheUser) {
  const CountingCheck check;
  Authenticator basic(HostAuth::kBasic, "", check.Settings());
  std::string error;
  ASSERT_TRUE(basic.Prepare(&error)) << error;
  // The right password comes last and is not in the cache yet, so it too derives: six attempts,
  // six derivations.
  const char* attempts[] = {"ann:wrong", "nobody:pw", "bob:pw", "eve:pw", "dup:pw", "ann:pw"};
  for (const char* attempt : attempts) basic.Authenticate(*Request(BasicHeader(attempt)).Get());
  EXPECT_EQ(*check.calls, 6);
  // Without a credential of its own, an attempt is checked against a stand-in
  // of the credentials' iterations.
  for (const std::string& hash : *check.hashes) {
    EXPECT_EQ(PasswordIterations(hash), 1000u) << hash;
  }

  // Not a sign-in attempt at all: nothing to derive.
  basic.Authenticate(*Request(std::nullopt).Get());
  // Another scheme is refused while parsing, before any lookup or derivation, so the count stays
  // at 6.
  basic.Authenticate(*Request("Bearer x").Get());
  EXPECT_EQ(*check.calls, 6);
}

TEST_F(AuthenticatorTest, AVerifiedPasswordIsNotDerivedAgain) {
  const CountingCheck check;
  Authenticator basic(HostAuth::kBasic, "", check.Settings());
  std::string error;
  ASSERT_TRUE(basic.Prepare(&error)) << error;
  // The first round derives and fills the cache; the other two are answered from it.
  for (int i = 0; i < 3; ++i) {
    const Authentication result = basic.Authenticate(*Request(BasicHeader("ann:pw")).Get());
    EXPECT_EQ(result.outcome, Outcome::kUser);
    EXPECT_EQ(result.user, HostTesting::kAnn);
  }
  EXPECT_EQ(*check.calls, 1);
  // Only the very password is cached.
  EXPECT_EQ(basic.Authenticate(*Request(BasicHeader("ann:pw2")).Get()).outcome,
            Outcome::kChallenge);
  // The wrong password missed the cache and cost a second derivation.
  EXPECT_EQ(*check.calls, 2);
}

TEST_F(AuthenticatorTest, AFailureHoldsItsAddressButNotOthersNorACachedPassword) {
  const CountingCheck check;
  // An hour's delay cannot run out during the test, so the address stays throttled to its end.
  Authenticator basic(HostAuth::kBasic, "", check.Settings(std::chrono::hours(1)));
  std::string error;
  ASSERT_TRUE(basic.Prepare(&error)) << error;
  // This success puts the password in the cache, which the sign-in during the delay further down
  // relies on.
  const Authentication accepted =
      basic.Authenticate(*Request(BasicHeader("ann:pw"), "192.0.2.1").Get());
  ASSERT_EQ(accepted.outcome, Outcome::kUser);
  EXPECT_EQ(accepted.hold.count(), 0);
  const Authentication failed =
      basic.Authenticate(*Request(BasicHeader("ann:x"), "192.0.2.1").Get());
  EXPECT_EQ(failed.outcome, Outcome::kChallenge);
  EXPECT_EQ(failed.hold, Authenticator::kLongestHold) << "held for the wait, up to the longest";
  EXPECT_EQ(*check.calls, 2);

  const Authentication held = basic.Authenticate(*Request(BasicHeader("ann:y"), "192.0.2.1").Get());
  EXPECT_EQ(held.outcome, Outcome::kThrottled);
  EXPECT_EQ(held.hold, Authenticator::kLongestHold);
  // The time already passed is rounded away: if 3599.9 s remain, less the 30 s hold, 3569.9 s is
  // rounded up to 3570 s.
  EXPECT_EQ(held.retry_after, std::chrono::hours(1) - Authenticator::kLongestHold);
  EXPECT_EQ(*check.calls, 2) << "a held attempt derives nothing";
  // The cache is asked before the delay, so the remembered password passes although its address
  // waits.
  EXPECT_EQ(basic.Authenticate(*Request(BasicHeader("ann:pw"), "192.0.2.1").Get()).outcome,
            Outcome::kUser);
  EXPECT_EQ(basic.Authenticate(*Request(BasicHeader("ann:z"), "192.0.2.2").Get()).outcome,
            Outcome::kChallenge);
  // The first success, the first failure and the failure from the other address each derived once;
  // the throttled and the cached attempt did not.
  EXPECT_EQ(*check.calls, 3);
}

// One thread and no queue leave room for a single derivation. The first attempt occupies it inside
// a check that blocks until `open` is set, so the second must be refused.
TEST_F(AuthenticatorTest, AttemptsPastTheDerivationQueueAreRefusedBusy) {
  std::mutex mutex;
  std::condition_variable changed;
  int entered = 0;
  bool open = false;
  SignInSettings settings;
  settings.failure_delay = {};
  settings.derivation_threads = 1;
  settings.derivation_queue = 0;
  settings.check = [&](std::string_view, std::string_view) {
    std::unique_lock lock(mutex);
    ++entered;
    changed.notify_all();
    // Waiting releases the mutex, so the test can see `entered` and later set `open`.
    changed.wait(lock, [&] { return open; });
    return false;
  };
  Authenticator basic(HostAuth::kBasic, "", settings);
  std::string error;
  ASSERT_TRUE(basic.Prepare(&error)) << error;
  // Authenticate returns only after its derivation, so the first attempt needs a thread of its
  // own.
  auto first = std::async(std::launch::async, [&] {
    return basic.Authenticate(*Request(BasicHeader("ann:x")).Get()).outcome;
  });
  {
    std::unique_lock lock(mutex);
    // Without this wait the second attempt could reach the pool before the first and take its
    // place.
    changed.wait(lock, [&] { return entered == 1; });
  }
  const Authentication busy = basic.Authenticate(*Request(BasicHeader("nobody:x")).Get());
  EXPECT_EQ(busy.outcome, Outcome::kBusy);
  EXPECT_GT(busy.retry_after.count(), 0);
  EXPECT_EQ(busy.hold, Authenticator::kBusyHold);
  {
    // Set under the mutex, so the blocked check cannot miss the change between testing `open` and
    // going to sleep.
    const std::lock_guard lock(mutex);
    open = true;
  }
  changed.notify_all();
  EXPECT_EQ(first.get(), Outcome::kChallenge);
  // The busy attempt never reached the check.
  EXPECT_EQ(entered, 1);
}

TEST_F(AuthenticatorTest, LoopbackUserServesThisMachineOnly) {
  Authenticator loopback(HostAuth::kLoopbackUser, "ann");
  std::string error;
  ASSERT_TRUE(loopback.Prepare(&error)) << error;
  for (const char* peer : {"127.0.0.1", "::1"}) {
    const Authentication result = loopback.Authenticate(*Request(std::nullopt, peer).Get());
    EXPECT_EQ(result.outcome, Outcome::kUser) << peer;
    EXPECT_EQ(result.user, HostTesting::kAnn);
  }
  // A password does not change who a loopback request is.
  EXPECT_EQ(loopback.Authenticate(*Request(BasicHeader("bob:x")).Get()).user, HostTesting::kAnn);
  EXPECT_EQ(loopback.Authenticate(*Request(std::nullopt, "192.0.2.1").Get()).outcome,
            Outcome::kForbidden);

  // No such user, an inactive one and an ambiguous name all fail in Prepare, before any request,
  // and the error names the user.
  for (const char* name : {"nobody", "eve", "dup"}) {
    Authenticator unknown(HostAuth::kLoopbackUser, name);
    EXPECT_FALSE(unknown.Prepare(&error)) << name;
    EXPECT_NE(error.find(name), std::string::npos);
  }
}

// Even the credential's own user gets neither the hash nor a search result through ordinary
// access. The authenticator can still read hashes because it uses ReadUnchecked.
TEST_F(AuthenticatorTest, NoUserCanReadACredential) {
  const JuxLib::Store& store = JuxLib::Store::Get();
  ASSERT_EQ(JuxLib::CJuxRuntime::Login(store.MakeObject(HostTesting::kAnn)), S_OK);
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  const JuxLib::CJuxObject own_credential = store.MakeObject(JuxLib::MakeId(2100, 20));
  const JuxLib::CJuxValue hash =
      own_credential.GetAttributeValue(transaction, store.MakeObject(HostModel::kPasswordHash));
  EXPECT_TRUE(FAILED(hash.GetResult()));
  EXPECT_EQ(JuxLib::CJuxRuntime::SearchObjects(transaction, "SELECT * FROM OVTHOST:Credential")
                .GetValueCount(),
            0u);
}

}  // namespace

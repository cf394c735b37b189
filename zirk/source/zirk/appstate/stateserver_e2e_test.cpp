// ZirkStateServer against the build's ovtstatesvc on a free loopback port,
// sharing its key file with the engine's token.
#include "appstate/stateserver.h"
#include "appstate/testing/statetest.h"
#include "statesvc/testing/stateserviceprocess.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;

// Logs a user in before the test body runs, because a ZirkStateServer builds its token in its
// constructor; a client made before the login would carry none.
class StateServerServiceTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    LogInWithToken(std::string(48, 'q'));
  }

  // Starts the service with the engine's key file and `args`.
  void StartService(std::vector<std::string> args = {}) {
    // Goes in front of the caller's arguments, so a test that passes "--max-entry-bytes", "64"
    // starts the service with the key file pair first and its own pair after it.
    args.insert(args.begin(), {"--key-file", (Dir() / "state.key").string()});
    service_ = std::make_unique<StateServiceProcess>(args);
    ASSERT_FALSE(service_->Base().empty()) << "ovtstatesvc did not start (OVT_BUILD_DIR set?)";
  }

  // Empty until StartService has run, so a test must call that before it asks for Base().
  std::unique_ptr<StateServiceProcess> service_;
  std::string value_;
  bool flag_ = false;
};

TEST_F(StateServerServiceTest, StoresFetchesExtendsAndRemoves) {
  StartService();
  ZirkStateServer client("e2e", transaction_);
  const std::string base = service_->Base();
  const std::string state(20000, 's');

  std::string key;
  ASSERT_EQ(client.Post(base, key, state, CJuxValue(), StateAttempts::kSingle, flag_), S_OK);
  // 36 characters are 32 hexadecimal digits and 4 hyphens, a GUID without braces.
  EXPECT_EQ(key.size(), 36u) << "a GUID text: " << key;
  ASSERT_EQ(client.Get(base, key, value_, StateAttempts::kSingle, flag_), S_OK);
  EXPECT_EQ(value_, state);
  EXPECT_EQ(client.Put(base, key, JuxLib::CJuxInteger::FromInt64(60), StateAttempts::kSingle),
            S_OK);
  EXPECT_EQ(client.Delete(base, key, StateAttempts::kSingle, flag_), S_OK);

  // From here on the calls allow retries, so the empty waits_ at the end shows that a missing key
  // ends a call after one attempt.
  EXPECT_TRUE(FAILED(client.Get(base, key, value_, StateAttempts::kRetries, flag_)));
  EXPECT_TRUE(flag_) << "removed: the key is missing";
  EXPECT_TRUE(FAILED(client.Put(base, key, CJuxValue(), StateAttempts::kRetries)));
  EXPECT_TRUE(FAILED(client.Delete(base, key, StateAttempts::kRetries, flag_)));
  EXPECT_TRUE(flag_);
  EXPECT_TRUE(EventIds().empty()) << "missing keys are no failures";
  EXPECT_TRUE(waits_.empty());
}

TEST_F(StateServerServiceTest, CallersKeysAndTheirRefusals) {
  // The limit of 64 bytes lets "first" and "second" through on size and refuses the 65 bytes
  // further down by a single byte.
  StartService({"--max-entry-bytes", "64"});
  ZirkStateServer client("e2e", transaction_);
  const std::string base = service_->Base();

  std::string key = "{6F9619FF-8B86-D011-B42D-00C04FC964FF}";
  ASSERT_EQ(client.Post(base, key, "first", CJuxValue(), StateAttempts::kSingle, flag_), S_OK);
  EXPECT_EQ(key, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
  ASSERT_EQ(client.Get(base, key, value_, StateAttempts::kSingle, flag_), S_OK);
  EXPECT_EQ(value_, "first");

  // "second" is well below the size limit, so the refusal can come from nothing but the key
  // already in use.
  EXPECT_TRUE(
      FAILED(client.Post(base, key, "second", CJuxValue(), StateAttempts::kRetries, flag_)));
  EXPECT_TRUE(flag_) << "the key is present";
  EXPECT_TRUE(EventIds().empty());

  // Stays empty so that the service picks the key; a key in use then cannot be the cause of the
  // refusal.
  std::string other;
  EXPECT_TRUE(FAILED(
      client.Post(base, other, std::string(65, 'x'), CJuxValue(), StateAttempts::kRetries, flag_)));
  EXPECT_TRUE(client.FailedTooLarge());
  EXPECT_EQ(EventIds(), std::vector<int>{119});
  EXPECT_TRUE(waits_.empty()) << "a recognised refusal is not retried";
}

TEST_F(StateServerServiceTest, AnotherUsersKeyReadsAsMissing) {
  StartService();
  std::string key;
  {
    ZirkStateServer anna("anna", transaction_);
    ASSERT_EQ(anna.Post(service_->Base(), key, "annas", CJuxValue(), StateAttempts::kSingle, flag_),
              S_OK);
  }
  // The login has to come before carl is constructed, since the token names the user who is
  // current at that moment. Carl then gets the same answer as for a key that was never stored.
  ASSERT_EQ(JuxLib::CJuxRuntime::Login(JuxLib::Store::Get().MakeObject(TokenUsers::kCarl)), S_OK);
  ZirkStateServer carl("carl", transaction_);
  EXPECT_TRUE(FAILED(carl.Get(service_->Base(), key, value_, StateAttempts::kSingle, flag_)));
  EXPECT_TRUE(flag_);
  EXPECT_EQ(value_, "");
}

}  // namespace

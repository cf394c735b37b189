/*
 * Tests StateService in-process over a MemoryStore, with a clock that moves only when a test
 * changes now_, so expiry is checked to the second without waiting. Send signs a token for the
 * call's subject and runs the call through Handle; Body, MessageOf and ExpectMissing build on it
 * to check one aspect of the answer. Handle is called directly where Send cannot express the
 * request: without a token, with a bad one, or with a body marked as dropped.
 */
#include "statesvc/stateservice.h"

#include "statesvc/memorystore.h"
#include "statesvc/testing/tokens.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>

namespace {

constexpr std::int64_t kServiceStart = 1767225600;
// Small, so that values at and just over the limit are 16 and 17 bytes.
constexpr std::size_t kLimit = 16;
const std::string kBase(StateService::kBase);

// Owns its strings, since StateRequest only views most of them. The tests fill it by position, so
// the order of the fields matters: those used least come last.
struct Call {
  std::string method;
  std::string path;
  std::string body;
  std::optional<std::string> valid_secs;
  std::string subject = "anna";
  bool take = false;
};

class StateServiceTest : public ::testing::Test {
 protected:
  StateAnswer Send(const Call& call) {
    // Signed anew with the present now_, so that the token follows the clock when a test moves it.
    // It needs a name of its own because the request holds a view of it.
    const std::string authentication = "Bearer " + SignedToken(EngineClaims(call.subject, now_));
    // Filled by position, in the order of StateRequest's fields; body_too_large is left out and
    // stays false.
    StateRequest request{call.method,     call.path, authentication,
                         call.valid_secs, call.take, call.body};
    StateAnswer answer = service_.Handle(std::move(request));
    EXPECT_TRUE(answer.content_type && answer.body) << call.method << " " << call.path;
    EXPECT_STRNE(answer.content_type, "text/html");
    return answer;
  }

  std::string Body(const Call& call) { return *Send(call).body; }

  // The "Message" of a JSON answer with `status`; empty when it is none.
  std::string MessageOf(const Call& call, unsigned status) {
    const StateAnswer answer = Send(call);
    EXPECT_EQ(answer.status, status) << call.method << " " << call.path << " " << *answer.body;
    EXPECT_STREQ(answer.content_type, "application/json; charset=utf-8");
    // With exceptions off, a body that is not JSON gives a discarded value. That is no object, so
    // the caller sees an empty message instead of a throw.
    const nlohmann::json json = nlohmann::json::parse(*answer.body, nullptr, false);
    if (!json.is_object() || !json.contains("Message")) return {};
    return json["Message"].get<std::string>();
  }

  void ExpectMissing(const std::string& key, const std::string& subject = "anna") {
    // POST is left out, as it would create the entry. The others must leave a missing key missing,
    // so they can run one after another.
    for (const char* method : {"GET", "PUT", "DELETE"}) {
      const StateAnswer answer = Send({method, kBase + "/" + key, "", {}, subject});
      EXPECT_EQ(answer.status, 404u) << method;
      EXPECT_EQ(*answer.body, "Key not found") << method;
      EXPECT_STREQ(answer.content_type, "text/plain; charset=utf-8");
    }
  }

  // Members are set up in this order, and each needs those above it: the clock reads now_, the
  // store and the token check take the clock, and the service points to both. Destruction runs the
  // other way, so the service goes first.
  std::int64_t now_ = kServiceStart;
  SecondsClock clock_ = [this] { return now_; };
  MemoryStore store_{clock_};
  TokenCheck tokens_{std::string(kTestKey), clock_};
  StateService service_{&store_, &tokens_, kLimit};
};

TEST_F(StateServiceTest, AnswersOfEachRequest) {
  const StateAnswer created = Send({"POST", kBase, "value"});
  EXPECT_EQ(created.status, 200u);
  // Lowercase hex digits in groups of 8, 4, 4, 4 and 12.
  EXPECT_TRUE(
      std::regex_match(*created.body, std::regex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}")));
  const StateAnswer fetched = Send({"GET", kBase + "/" + *created.body});
  EXPECT_EQ(fetched.status, 200u);
  EXPECT_EQ(*fetched.body, "value");
  EXPECT_STREQ(fetched.content_type, "application/octet-stream");

  const StateAnswer stored = Send({"POST", kBase + "/k", "v"});
  EXPECT_EQ(stored.status, 200u);
  EXPECT_EQ(*stored.body, "k");
  EXPECT_EQ(MessageOf({"POST", kBase + "/k", "other"}, 400), "key is already present");
  // The refused second POST must have left the first value in place.
  EXPECT_EQ(Body({"GET", kBase + "/k"}), "v");
  EXPECT_EQ(Send({"PUT", kBase + "/k"}).status, 200u);
  EXPECT_EQ(Send({"DELETE", kBase + "/k"}).status, 200u);
  ExpectMissing("k");
}

TEST_F(StateServiceTest, ATakeAnswersTheRemovedValue) {
  Send({"POST", kBase + "/k", "v"});
  const StateAnswer taken = Send({"DELETE", kBase + "/k", "", {}, "anna", true});
  EXPECT_EQ(taken.status, 200u);
  EXPECT_EQ(*taken.body, "v");
  EXPECT_STREQ(taken.content_type, "application/octet-stream");
  ExpectMissing("k");
  const StateAnswer again = Send({"DELETE", kBase + "/k", "", {}, "anna", true});
  EXPECT_EQ(again.status, 404u);
  EXPECT_EQ(*again.body, "Key not found");
  Send({"POST", kBase + "/k", "v"});
  // Bob's take must miss, and must not remove anna's entry on the way, which the last line checks.
  EXPECT_EQ(Send({"DELETE", kBase + "/k", "", {}, "bob", true}).status, 404u);
  EXPECT_EQ(Body({"GET", kBase + "/k"}), "v");
}

TEST_F(StateServiceTest, ValidityFromTheHeaderOrOneDay) {
  Send({"POST", kBase + "/day", "v"});
  Send({"POST", kBase + "/zero", "v", "0"});
  Send({"POST", kBase + "/short", "v", "10"});
  // Zero is a valid number of seconds, but the entry has expired before the clock moves at all.
  ExpectMissing("zero");
  now_ += 5;
  // The new validity counts from the PUT and is not added to what was left: extended at second 5
  // by 100, the entry ends at second 105. It is still read at 104 and is missing at 105.
  EXPECT_EQ(Send({"PUT", kBase + "/short", "", "100"}).status, 200u);
  now_ += 99;
  EXPECT_EQ(Body({"GET", kBase + "/short"}), "v");
  now_ += 1;
  ExpectMissing("short");
  // Set from the start and not from the present time: an entry stored at second 0 with the default
  // is read at 86399 and gone at 86400.
  now_ = kServiceStart + StateService::kDefaultValidity - 1;
  EXPECT_EQ(Body({"GET", kBase + "/day"}), "v");
  now_ += 1;
  ExpectMissing("day");
}

// Bad input gets 400 with a reason and changes nothing: the entry "k"
// keeps its value and validity, no other entry appears.
TEST_F(StateServiceTest, BadInputChangesNothing) {
  Send({"POST", kBase + "/k", "old", "10"});
  // One byte over the longest key allowed.
  const std::string long_key(257, 'k');
  // Keys are judged after decoding, so "%0A" and "%00" count as control characters, while a bare
  // slash splits the key into two segments. Each value over the limit is 17 bytes.
  const struct {
    Call call;
    const char* message;
  } cases[] = {
      {{"POST", kBase, std::string(kLimit + 1, 'x')}, "request body too large"},
      {{"POST", kBase + "/k", std::string(kLimit + 1, 'x')}, "request body too large"},
      {{"POST", kBase + "/n", std::string(kLimit + 1, 'x')}, "request body too large"},
      {{"POST", kBase + "/n", ""}, "the value is empty"},
      {{"POST", kBase, ""}, "the value is empty"},
      {{"POST", kBase + "/" + long_key, "v"}, "the key is longer than 256 bytes"},
      {{"POST", kBase + "/a%0Ab", "v"}, "the key holds a control character"},
      {{"POST", kBase + "/a%00b", "v"}, "the key holds a control character"},
      {{"GET", kBase + "/" + long_key}, "the key is longer than 256 bytes"},
      {{"POST", kBase + "/a/b", "v"}, "the key is not one path segment"},
      {{"DELETE", kBase + "/"}, "the key is empty"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MessageOf(c.call, 400), c.message) << c.call.path;
  }
  // Each fails in its own way: nothing to parse, no digits, a sign, a space, characters left after
  // the number ("1.5", "0x10"), one second over the maximum, and a number too large for 64 bits.
  const char* bad_validities[] = {"",   "abc", "-1",   "1.5",       "+5",
                                  " 5", "5 ",  "0x10", "315360001", "99999999999999999999"};
  for (const char* validity : bad_validities) {
    const std::string message = "x-valid-secs is not a whole number of seconds up to 315360000";
    EXPECT_EQ(MessageOf({"POST", kBase, "v", validity}, 400), message) << validity;
    EXPECT_EQ(MessageOf({"POST", kBase + "/n", "v", validity}, 400), message) << validity;
    EXPECT_EQ(MessageOf({"PUT", kBase + "/k", "", validity}, 400), message) << validity;
  }
  EXPECT_EQ(Body({"GET", kBase + "/k"}), "old");
  ExpectMissing("n");
  // "k" was stored for 10 seconds, so it expires at just this second; a longer life would keep the
  // sweep from counting it.
  now_ += 10;
  EXPECT_EQ(store_.Sweep(), 1u);  // "k" alone was stored, and not extended
}

TEST_F(StateServiceTest, ValueAtTheLimitIsKept) {
  // Exactly 16 bytes: the limit itself is allowed.
  const std::string value(kLimit, 'x');
  EXPECT_EQ(Send({"POST", kBase + "/k", value}).status, 200u);
  EXPECT_EQ(Body({"GET", kBase + "/k"}), value);
  const std::string path = kBase + "/d";
  const std::string authentication = "Bearer " + SignedToken(EngineClaims("anna", now_));
  StateRequest dropped{"POST", path, authentication};
  // The body stays empty here, so this also checks that the size is reported before the emptiness.
  dropped.body_too_large = true;
  const StateAnswer answer = service_.Handle(std::move(dropped));
  EXPECT_EQ(answer.status, 400u);
  EXPECT_EQ(*answer.body, R"({"Message":"request body too large"})");
}

TEST_F(StateServiceTest, AnotherUsersKeyReadsAsMissing) {
  Send({"POST", kBase + "/k", "anna's"});
  ExpectMissing("k", "bob");
  EXPECT_EQ(Send({"POST", kBase + "/k", "bob's", {}, "bob"}).status, 200u);
  EXPECT_EQ(Body({"GET", kBase + "/k", "", {}, "bob"}), "bob's");
  EXPECT_EQ(Body({"GET", kBase + "/k"}), "anna's");
}

// Entries go by the decoded key: "%3A" and ":" are the same, as are "%2F" and "%2f". An encoded
// slash stays part of the key and does not start a second segment.
TEST_F(StateServiceTest, EncodedKeysNameOneEntry) {
  Send({"POST", kBase + "/user%3A42", "v"});
  EXPECT_EQ(Body({"GET", kBase + "/user:42"}), "v");
  EXPECT_EQ(Body({"POST", kBase + "/a%2Fb", "w"}), "a/b");
  EXPECT_EQ(Body({"GET", kBase + "/a%2fb"}), "w");
}

TEST_F(StateServiceTest, RefusesCallsWithoutAValidToken) {
  for (const std::optional<std::string_view> authentication :
       {std::optional<std::string_view>(), std::optional<std::string_view>("Bearer x.y.z")}) {
    // The path is a temporary that the request only views; it lives to the end of this statement,
    // past the call.
    const StateAnswer answer = service_.Handle({"GET", kBase + "/k", authentication});
    EXPECT_EQ(answer.status, 401u);
    EXPECT_STREQ(answer.extra_header, "WWW-Authenticate");
    EXPECT_STREQ(answer.content_type, "application/json; charset=utf-8");
  }
}

TEST_F(StateServiceTest, OtherPathsAndMethods) {
  EXPECT_EQ(MessageOf({"GET", "/stateserverX"}, 404), "no such resource");
  EXPECT_EQ(MessageOf({"GET", "/"}, 404), "no such resource");
  EXPECT_EQ(MessageOf({"GET", kBase}, 405), "method not allowed");
  const StateAnswer patch = Send({"PATCH", kBase + "/k"});
  EXPECT_EQ(patch.status, 405u);
  EXPECT_STREQ(patch.extra_value, "GET, POST, PUT, DELETE");
  // No token is given: the health check is answered before the token is looked at.
  const StateAnswer alive = service_.Handle({"GET", "/healthcheck/alive"});
  EXPECT_EQ(alive.status, 200u);
  EXPECT_EQ(*alive.body, "alive");
}

}  // namespace

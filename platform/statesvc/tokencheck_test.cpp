#include "statesvc/tokencheck.h"

#include "statesvc/testing/tokens.h"
#include "wytsec/hmac.h"
#include "wytsec/jws.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kNow = 1767225700;

// The example of PROTOCOL.md: issued at 1767225600 for anna@example.org.
constexpr std::string_view kDocumentedToken =
    "eyJhbGciOiAiSFMyNTYiLCAidHlwIjogIkpXVCJ9."
    "eyJzdWIiOiJhbm5hQGV4YW1wbGUub3JnIiwiaXNzIjoiaHR0cHM6Ly9vdnQuZXhhbXBsZS93ZWIiLCJpYXQiOjE3NjcyMj"
    "U2MDAsImV4cCI6MTc2NzIyNTkwMH0.3ODBwEj2kNv_mnMyrPgTieLhdMW_jTE35phwciemA9Y";

class TokenCheckTest : public ::testing::Test {
 protected:
  std::optional<std::string> Subject(std::string_view token) {
    return check_.Subject("Bearer " + std::string(token));
  }

  std::int64_t now_ = kNow;
  TokenCheck check_{std::string(kTestKey), [this] { return now_; }};
};

TEST_F(TokenCheckTest, AcceptsTheDocumentedToken) {
  EXPECT_EQ(Subject(kDocumentedToken), "anna@example.org");
}

// Every step of the check refuses on its own.
TEST_F(TokenCheckTest, RefusesEachFailedStep) {
  const std::string claims = EngineClaims("anna", kNow - 10);
  const std::string good = SignedToken(claims);
  const std::string none_header = Base64Url(R"({"alg":"none","typ":"JWT"})");
  const std::string body = Base64Url(claims);
  // Signed right under the key: the header alone refuses it.
  std::string none_mac;
  WytOssSec::HmacSha256(kTestKey, none_header + "." + body, none_mac);
  const struct {
    const char* why;
    std::string authentication;
  } cases[] = {
      {"missing", ""},
      {"another scheme", "Basic " + good},
      {"no space", "Bearer" + good},
      {"two segments", "Bearer " + good.substr(0, good.rfind('.'))},
      {"empty signature", "Bearer " + good.substr(0, good.rfind('.') + 1)},
      {"four segments", "Bearer " + good + ".x"},
      {"padding", "Bearer " + good + "="},
      {"forged signature", "Bearer " + SignedToken(claims, "another key of thirty-two bytes!")},
      {"changed claims", "Bearer " + good.substr(0, good.find('.') + 1) +
                             Base64Url(EngineClaims("bob", kNow - 10)) +
                             good.substr(good.rfind('.'))},
      {"alg none unsigned", "Bearer " + none_header + "." + body + "."},
      {"alg none signed", "Bearer " + none_header + "." + body + "." + Base64Url(none_mac)},
      {"expired", "Bearer " + SignedToken(EngineClaims("anna", kNow - 400))},
      {"issued in the future", "Bearer " + SignedToken(EngineClaims("anna", kNow + 60))},
      {"lifetime over 300", "Bearer " + SignedToken(EngineClaims("anna", kNow - 10, 301))},
      {"claims not an object", "Bearer " + SignedToken("[1]")},
      {"sub missing", "Bearer " + SignedToken(R"({"iss":"i","iat":1767225690,"exp":1767225990})")},
      {"sub not a string",
       "Bearer " + SignedToken(R"({"sub":null,"iss":"i","iat":1767225690,"exp":1767225990})")},
      {"iat a fraction",
       "Bearer " + SignedToken(R"({"sub":"a","iss":"i","iat":1767225690.5,"exp":1767225990})")},
      {"times near the 64-bit limit",
       "Bearer " +
           SignedToken(
               R"({"sub":"a","iss":"i","iat":9223372036854775800,"exp":9223372036854775807})")},
      {"iss missing", "Bearer " + SignedToken(R"({"sub":"a","iat":1767225690,"exp":1767225990})")},
      {"exp before iat", "Bearer " + SignedToken(EngineClaims("anna", kNow - 10, -5))},
      {"exp at iat", "Bearer " + SignedToken(EngineClaims("anna", kNow - 10, 0))},
      {"sub twice", "Bearer " + SignedToken(R"({"sub":"anna","iss":"i","iat":1767225690,)"
                                            R"("exp":1767225990,"sub":"bob"})")},
      {"a member twice deeper",
       "Bearer " + SignedToken(R"({"sub":"a","iss":"i","iat":1767225690,"exp":1767225990,)"
                               R"("x":[{"y":1,"y":2}]})")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(check_.Subject(c.authentication), std::nullopt) << c.why;
  }
  EXPECT_EQ(check_.Subject("Bearer " + good), "anna");
}

// Signed right, but not under the header the engine writes.
TEST_F(TokenCheckTest, RefusesEveryHeaderButTheEngines) {
  const std::string claims = EngineClaims("anna", kNow - 10);
  const std::string_view headers[] = {
      R"({"alg":"HS256","typ":"JWT"})",
      R"({"alg": "HS256"})",
      R"({"alg": "HS256", "typ": "JWT", "kid": "../key"})",
      R"({"alg": "HS256", "alg": "HS256", "typ": "JWT"})",
      R"({"alg": "HS256", "typ": "JWT"} )",
      R"({"alg": "HS512", "typ": "JWT"})",
  };
  for (const std::string_view header : headers) {
    std::string token;
    ASSERT_TRUE(SUCCEEDED(WytOssSec::SignCompactHs256(header, claims, kTestKey, token)));
    EXPECT_EQ(Subject(token), std::nullopt) << header;
  }
  std::string engine_token;
  ASSERT_TRUE(SUCCEEDED(WytOssSec::SignCompactHs256(R"({"alg": "HS256", "typ": "JWT"})", claims,
                                                    kTestKey, engine_token)));
  EXPECT_EQ(Subject(engine_token), "anna");
}

TEST_F(TokenCheckTest, LeewayOfThirtySecondsEachWay) {
  const std::string issued_ahead = SignedToken(EngineClaims("anna", kNow + 30));
  EXPECT_EQ(Subject(issued_ahead), "anna");
  const std::string just_expired = SignedToken(EngineClaims("anna", kNow - 329));
  EXPECT_EQ(Subject(just_expired), "anna");
  now_ += 1;
  EXPECT_EQ(Subject(just_expired), std::nullopt);
}

// A remembered token still expires: the memory spares the signature, not the clock.
TEST_F(TokenCheckTest, RememberedTokenExpires) {
  const std::string token = SignedToken(EngineClaims("anna", kNow));
  EXPECT_EQ(Subject(token), "anna");
  now_ += 300 + TokenCheck::kLeewaySeconds;
  EXPECT_EQ(Subject(token), std::nullopt);
}

}  // namespace

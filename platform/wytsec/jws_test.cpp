/*
 * Compares a whole signed token with a published example; HS256 is deterministic, so the text must
 * match exactly.
 */
#include "wytsec/jws.h"

#include "wytsec/secencoding.h"

#include <gtest/gtest.h>

#include <string>

namespace WytOssSec {
namespace {

// The HS256 example of RFC 7515, appendix A.1.
TEST(JwsTest, Rfc7515ExampleA1) {
  // HMAC takes the raw key bytes, so the key text is decoded first.
  std::string key;
  ASSERT_EQ(DecodeText("AyM1SysPpbyDfgZld3umj1qzKObwVMkoqQ-EstJQLr_T-1qS0gZH75aKtMN3Yj0iPS4hcgUu"
                       "TwjAzZr1Z9CAow",
                       kSecEncodingBase64Url, key),
            S_OK);
  std::string token;
  // The line breaks and spaces are signed as given; tidying the JSON would change the token.
  ASSERT_EQ(SignCompactHs256("{\"typ\":\"JWT\",\r\n \"alg\":\"HS256\"}",
                             "{\"iss\":\"joe\",\r\n \"exp\":1300819380,\r\n "
                             "\"http://example.com/is_root\":true}",
                             key, token),
            S_OK);
  EXPECT_EQ(token,
            "eyJ0eXAiOiJKV1QiLA0KICJhbGciOiJIUzI1NiJ9"
            ".eyJpc3MiOiJqb2UiLA0KICJleHAiOjEzMDA4MTkzODAsDQogImh0dHA6Ly9leGFtcGxlLmNvbS9pc19y"
            "b290Ijp0cnVlfQ"
            ".dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk");
}

}  // namespace
}  // namespace WytOssSec

#include "statesvc/testing/tokens.h"

#include "statesvc/entrystore.h"
#include "wytsec/jws.h"
#include "wytsec/secencoding.h"

#include <nlohmann/json.hpp>

std::string SignedToken(std::string_view claims, std::string_view key) {
  std::string token;
  WytOssSec::SignCompactHs256(R"({"alg": "HS256", "typ": "JWT"})", claims, key, token);
  return token;
}

std::string EngineClaims(std::string_view subject, std::int64_t issued, std::int64_t lifetime) {
  return nlohmann::json{{"sub", subject},
                        {"iss", "https://ovt.example/web"},
                        {"iat", issued},
                        {"exp", issued + lifetime}}
      .dump();
}

std::string BearerFor(std::string_view subject) {
  return "Bearer " + SignedToken(EngineClaims(subject, SystemSeconds()));
}

std::string Base64Url(std::string_view bytes) {
  std::string text;
  WytOssSec::EncodeBytes(bytes, WytOssSec::kSecEncodingBase64Url, text);
  return text;
}

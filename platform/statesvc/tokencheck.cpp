#include "statesvc/tokencheck.h"

#include "wytsec/hmac.h"
#include "wytsec/secencoding.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <mutex>
#include <set>
#include <vector>

namespace {

constexpr std::string_view kBearer = "Bearer ";
// The engine writes this header and no other: any other text, however it
// spells the algorithm, is no token of the engine's.
constexpr std::string_view kEngineHeader = R"({"alg": "HS256", "typ": "JWT"})";

bool IsBase64Url(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
  });
}

// The three segments, each non-empty and of base64url only.
std::optional<std::array<std::string_view, 3>> Segments(std::string_view token) {
  std::array<std::string_view, 3> parts;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::size_t dot = i + 1 < parts.size() ? token.find('.') : token.size();
    if (dot == std::string_view::npos) return std::nullopt;
    parts[i] = token.substr(0, dot);
    token.remove_prefix(std::min(token.size(), dot + 1));
    if (!IsBase64Url(parts[i])) return std::nullopt;
  }
  return parts;
}

// The text of a base64url segment; nothing when it is not base64url.
std::optional<std::string> DecodeSegment(std::string_view segment) {
  std::string text;
  if (FAILED(WytOssSec::DecodeText(segment, WytOssSec::kSecEncodingBase64Url, text))) {
    return std::nullopt;
  }
  return text;
}

// The JSON object of `text`; a discarded value when it is none or when one
// of its objects names a member twice, since readers differ on which of the
// two counts.
nlohmann::json ParseObjectOfUniqueMembers(const std::string& text) {
  std::vector<std::set<std::string>> open_objects;
  bool repeated = false;
  const nlohmann::json::parser_callback_t watch = [&](int, nlohmann::json::parse_event_t event,
                                                      nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    if (event == Event::object_start) open_objects.emplace_back();
    if (event == Event::object_end) open_objects.pop_back();
    if (event == Event::key && !open_objects.back().insert(parsed.get<std::string>()).second) {
      repeated = true;
    }
    return true;
  };
  nlohmann::json object = nlohmann::json::parse(text, watch, false);
  if (repeated || !object.is_object()) return nlohmann::json::value_t::discarded;
  return object;
}

bool IsString(const nlohmann::json& object, const char* name) {
  const auto it = object.find(name);
  return it != object.end() && it->is_string();
}

bool IsTime(const nlohmann::json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end() || !it->is_number_integer()) return false;
  if (it->is_number_unsigned()) return it->get<std::uint64_t>() <= TokenCheck::kMaxTime;
  const auto time = it->get<std::int64_t>();
  return time >= 0 && time <= TokenCheck::kMaxTime;
}

}  // namespace

TokenCheck::TokenCheck(std::string key, SecondsClock clock)
    : key_(std::move(key)), clock_(std::move(clock)) {}

std::optional<std::string> TokenCheck::Subject(std::string_view authentication) const {
  if (!authentication.starts_with(kBearer)) return std::nullopt;
  const std::string_view token = authentication.substr(kBearer.size());
  {
    const std::shared_lock lock(remembered_mutex_);
    const auto it = remembered_.find(token);
    if (it != remembered_.end()) {
      if (!InTime(it->second)) return std::nullopt;
      return it->second.subject;
    }
  }
  std::optional<Claims> claims;
  try {
    claims = Verify(token);
  } catch (const std::exception&) {
    return std::nullopt;  // a claim of a type the checks did not foresee
  }
  if (!claims || !InTime(*claims)) return std::nullopt;
  std::string subject = claims->subject;
  const std::unique_lock lock(remembered_mutex_);
  if (remembered_.size() >= kRememberedTokens) remembered_.clear();
  remembered_.emplace(token, std::move(*claims));
  return subject;
}

std::optional<TokenCheck::Claims> TokenCheck::Verify(std::string_view token) const {
  const auto segments = Segments(token);
  if (!segments) return std::nullopt;
  if (DecodeSegment((*segments)[0]) != kEngineHeader) return std::nullopt;
  const std::string_view signed_part =
      token.substr(0, (*segments)[0].size() + 1 + (*segments)[1].size());
  std::string expected;
  std::string received;
  if (FAILED(WytOssSec::HmacSha256(key_, signed_part, expected)) ||
      FAILED(WytOssSec::DecodeText((*segments)[2], WytOssSec::kSecEncodingBase64Url, received)) ||
      !WytOssSec::ConstantTimeEquals(expected, received)) {
    return std::nullopt;
  }
  const std::optional<std::string> claims_text = DecodeSegment((*segments)[1]);
  if (!claims_text) return std::nullopt;
  const nlohmann::json claims = ParseObjectOfUniqueMembers(*claims_text);
  if (claims.is_discarded() || !IsString(claims, "sub") || !IsString(claims, "iss") ||
      !IsTime(claims, "iat") || !IsTime(claims, "exp")) {
    return std::nullopt;
  }
  Claims checked{claims["sub"].get<std::string>(), claims["iat"].get<std::int64_t>(),
                 claims["exp"].get<std::int64_t>()};
  // A lifetime runs forward, and not for long.
  if (checked.expiry <= checked.issued || checked.expiry - checked.issued > kMaxLifetimeSeconds) {
    return std::nullopt;
  }
  return checked;
}

bool TokenCheck::InTime(const Claims& claims) const {
  const std::int64_t now = clock_();
  return now < claims.expiry + kLeewaySeconds && claims.issued <= now + kLeewaySeconds;
}

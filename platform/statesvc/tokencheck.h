// TokenCheck: the bearer tokens of the engine (HS256 JSON Web Tokens under
// the shared key file), checked step by step as PROTOCOL.md says. A token
// that passed is remembered with its subject and times, so that the calls
// that repeat it cost a lookup and the time check, not a signature.
#pragma once

#include "statesvc/entrystore.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

class TokenCheck {
 public:
  // Leeway for clock skew between the engine's hosts and the service's.
  static constexpr std::int64_t kLeewaySeconds = 30;
  // Longest lifetime a token may claim.
  static constexpr std::int64_t kMaxLifetimeSeconds = 300;
  // Times past this (the year 9999) are refused, so no sum overflows.
  static constexpr std::int64_t kMaxTime = 253402300799;
  // Tokens remembered at most; past it the memory is emptied.
  static constexpr std::size_t kRememberedTokens = 4096;

  TokenCheck(std::string key, SecondsClock clock);

  // The subject of the header value "Bearer <token>" when the token passes
  // every step; nothing otherwise, whichever step failed.
  std::optional<std::string> Subject(std::string_view authentication) const;

 private:
  struct Claims {
    std::string subject;
    std::int64_t issued = 0;
    std::int64_t expiry = 0;
  };

  std::optional<Claims> Verify(std::string_view token) const;
  bool InTime(const Claims& claims) const;

  const std::string key_;
  const SecondsClock clock_;
  mutable std::shared_mutex remembered_mutex_;
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  mutable std::unordered_map<std::string, Claims, TextHash, std::equal_to<>> remembered_;
};

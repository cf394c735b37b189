// Test support: bearer tokens as the engine signs them, and forgeries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A key of the size the key files must have at least.
inline constexpr std::string_view kTestKey = "0123456789abcdef0123456789abcdef";

// The compact HS256 token of `claims` (a JSON text) under `key`.
std::string SignedToken(std::string_view claims, std::string_view key = kTestKey);

// The claims the engine writes for `subject`, issued at `issued`.
std::string EngineClaims(std::string_view subject, std::int64_t issued,
                         std::int64_t lifetime = 300);

// "Authentication" header value of a token for `subject` issued now.
std::string BearerFor(std::string_view subject);

// base64url without padding.
std::string Base64Url(std::string_view bytes);

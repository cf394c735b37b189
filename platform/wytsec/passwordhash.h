// Salted password hashes as the model keeps them for web users:
//
//   pbkdf2-sha256$<iterations>$<salt, Base64>$<key, Base64>
//
// the key being PBKDF2-HMAC-SHA-256 of the password's bytes under the salt.
// The same text comes from Python's
//   hashlib.pbkdf2_hmac("sha256", password, salt, iterations)
// with salt and key in standard Base64.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::uint32_t kMinPasswordIterations = 1000;
inline constexpr std::uint32_t kMaxPasswordIterations = 10000000;
// What the README's recipe makes.
inline constexpr std::uint32_t kDefaultPasswordIterations = 600000;

// The hash text of `password` for `salt` (raw bytes) and `iterations`; empty
// when the iterations are out of range or the salt is empty.
std::string HashPassword(std::string_view password, std::string_view salt,
                         std::uint32_t iterations);

// Whether `password` gives `hash`. The comparison takes the same time
// wherever the keys differ; a hash text that breaks the form (or whose
// iterations are out of range) matches no password.
bool VerifyPassword(std::string_view password, std::string_view hash);

// The iterations of a hash text; nothing when it breaks the form.
std::optional<std::uint32_t> PasswordIterations(std::string_view hash);

// A hash text of `iterations` with a random salt and key, which no password
// is known to give: checking against it costs what checking a real one
// does. Empty when the generator fails or the iterations are out of range.
std::string StandInHash(std::uint32_t iterations);

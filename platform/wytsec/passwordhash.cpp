/*
 * Stores passwords as PBKDF2-HMAC-SHA-256 hashes in the form scheme$iterations$salt$key, with salt
 * and key in base64. FormatHash writes that text and Parse reads it back strictly; hashing and
 * verifying share DeriveKey. Salt and count travel in the text, so verification needs no other
 * settings.
 */
#include "wytsec/passwordhash.h"

#include "wytgui/base64.h"
#include "wytsec/hmac.h"
#include "wytsec/random.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <charconv>
#include <optional>

namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";
constexpr std::size_t kKeySize = 32;

struct HashText {
  std::uint32_t iterations = 0;
  std::string salt;
  std::string key;
};

// Both ends are allowed. Parse applies this too, so the upper bound caps the work a stored hash
// can demand.
bool InRange(std::uint32_t iterations) {
  return iterations >= kMinPasswordIterations && iterations <= kMaxPasswordIterations;
}

std::optional<HashText> Parse(std::string_view text) {
  std::string_view parts[4];
  for (std::string_view& part : parts) {
    // A missing part comes out empty and fails a check below; text left over after the fourth part
    // is refused.
    const auto end = text.find('$');
    part = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  if (!text.empty() || parts[0] != kScheme) return std::nullopt;
  HashText hash;
  const auto [end, error] =
      std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), hash.iterations);
  // The number must fill its part: "12x" stops at the "x" and is refused, as is a value too large
  // for 32 bits.
  if (error != std::errc() || end != parts[1].data() + parts[1].size() ||
      !InRange(hash.iterations)) {
    return std::nullopt;
  }
  // A key of any other length could never equal a derived one, so it is refused before any
  // derivation.
  if (!WytGuiBase::B64Str2Binary(parts[2], hash.salt) || hash.salt.empty() ||
      !WytGuiBase::B64Str2Binary(parts[3], hash.key) || hash.key.size() != kKeySize) {
    return std::nullopt;
  }
  return hash;
}

std::optional<std::string> DeriveKey(std::string_view password, std::string_view salt,
                                     std::uint32_t iterations) {
  std::string key(kKeySize, '\0');
  const int done =
      PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()),
                        static_cast<int>(salt.size()), static_cast<int>(iterations), EVP_sha256(),
                        static_cast<int>(key.size()), reinterpret_cast<unsigned char*>(key.data()));
  if (done != 1) return std::nullopt;
  return key;
}

std::string FormatHash(std::uint32_t iterations, std::string_view salt, std::string_view key) {
  return fmt::format("{}${}${}${}", kScheme, iterations,
                     WytGuiBase::Binary2B64Str(salt.data(), salt.size()),
                     WytGuiBase::Binary2B64Str(key.data(), key.size()));
}

}  // namespace

std::string HashPassword(std::string_view password, std::string_view salt,
                         std::uint32_t iterations) {
  // An empty result means failure; it does not parse, so no password verifies against it.
  if (salt.empty() || !InRange(iterations)) return {};
  const std::optional<std::string> key = DeriveKey(password, salt, iterations);
  if (!key) return {};
  return FormatHash(iterations, salt, *key);
}

std::optional<std::uint32_t> PasswordIterations(std::string_view hash) {
  const std::optional<HashText> parsed = Parse(hash);
  if (!parsed) return std::nullopt;
  return parsed->iterations;
}

// The random key comes from no password, yet the text parses, so VerifyPassword does the full
// derivation for this count before it answers false.
std::string StandInHash(std::uint32_t iterations) {
  std::string salt;
  std::string key;
  if (!InRange(iterations) || FAILED(WytOssSec::RandomBytes(16, salt)) ||
      FAILED(WytOssSec::RandomBytes(kKeySize, key))) {
    return {};
  }
  return FormatHash(iterations, salt, key);
}

bool VerifyPassword(std::string_view password, std::string_view hash) {
  const std::optional<HashText> parsed = Parse(hash);
  if (!parsed) return false;
  // Uses the count from the hash itself, so hashes made with different counts verify side by side.
  const std::optional<std::string> key = DeriveKey(password, parsed->salt, parsed->iterations);
  // A failed derivation counts as a mismatch.
  return key && WytOssSec::ConstantTimeEquals(*key, parsed->key);
}

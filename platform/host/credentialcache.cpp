/*
 * Remembers checked passwords in a map keyed by an HMAC of name and password. Remember adds an
 * entry, and Holds answers from it only while its user, hash and time still fit. Both compute the
 * key before taking the lock, so hashing does not hold up other threads.
 */
#include "host/credentialcache.h"

#include "host/makeroom.h"
#include "wytsec/hmac.h"
#include "wytsec/random.h"

#include <cstdint>

namespace {

constexpr std::size_t kSecretSize = 32;

}  // namespace

CredentialCache::CredentialCache(std::size_t capacity, Clock::duration lifetime,
                                 std::function<Clock::time_point()> now)
    : capacity_(capacity), lifetime_(lifetime), now_(std::move(now)) {
  // An empty secret makes KeyOf give no key, which turns Holds into a miss and Remember into a
  // no-op.
  if (FAILED(WytOssSec::RandomBytes(kSecretSize, secret_))) secret_.clear();
}

std::optional<std::string> CredentialCache::KeyOf(std::string_view name,
                                                  std::string_view password) const {
  if (secret_.empty() || capacity_ == 0) return std::nullopt;
  // The name's length first, so that no two (name, password) pairs share a text.
  const std::uint64_t length = name.size();
  // "ann" with "pw" and "an" with "npw" both join to "annpw"; the lengths 3 and 2 in front tell
  // them apart.
  std::string text(reinterpret_cast<const char*>(&length), sizeof length);
  text.append(name);
  text.append(password);
  std::string mac;
  const HRESULT result = WytOssSec::HmacSha256(secret_, text, mac);
  std::fill(text.begin(), text.end(), '\0');
  if (FAILED(result)) return std::nullopt;
  return mac;
}

bool CredentialCache::Holds(std::string_view name, std::string_view password, JuxLib::ObjectId user,
                            std::string_view hash) {
  const std::optional<std::string> key = KeyOf(name, password);
  if (!key) return false;
  const std::lock_guard lock(mutex_);
  const auto found = entries_.find(*key);
  if (found == entries_.end()) return false;
  const Entry& entry = found->second;
  // An entry is already stale at the very instant it expires.
  if (entry.expires <= now_() || entry.user != user || entry.hash != hash) {
    entries_.erase(found);
    return false;
  }
  return true;
}

void CredentialCache::Remember(std::string_view name, std::string_view password,
                               JuxLib::ObjectId user, std::string_view hash) {
  const std::optional<std::string> key = KeyOf(name, password);
  if (!key) return;
  const std::lock_guard lock(mutex_);
  const Clock::time_point now = now_();
  // Renewing a known key does not grow the map, so nothing is evicted for it.
  if (!entries_.contains(*key)) {
    MakeRoom(entries_, capacity_, now, [](const Entry& entry) { return entry.expires; });
  }
  entries_[*key] = Entry{user, std::string(hash), now + lifetime_};
}

// CredentialCache: user names and passwords checked lately, so that a client
// that sends its password with every request (HTTP Basic) pays the key
// derivation once. An entry is found by the HMAC-SHA-256 of name and password
// under a random key of the process: the cache holds no password, and its
// keys tell nothing without the process's key. Entries expire after a short
// lifetime, and there are at most `capacity`; past it the oldest goes.
#pragma once

#include "juxlib/address.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

class CredentialCache {
 public:
  using Clock = std::chrono::steady_clock;

  // Without a key from the random generator the cache keeps nothing.
  CredentialCache(std::size_t capacity, Clock::duration lifetime,
                  std::function<Clock::time_point()> now = &Clock::now);

  // Whether `password` of the user named `name` was found to match `hash`
  // within the lifetime, and the user was then `user`. A changed credential
  // or user is a miss.
  bool Holds(std::string_view name, std::string_view password, JuxLib::ObjectId user,
             std::string_view hash);
  // Records that `password` of `name` matched `hash` of `user`.
  void Remember(std::string_view name, std::string_view password, JuxLib::ObjectId user,
                std::string_view hash);

 private:
  struct Entry {
    JuxLib::ObjectId user = 0;
    std::string hash;
    Clock::time_point expires;
  };

  std::optional<std::string> KeyOf(std::string_view name, std::string_view password) const;

  const std::size_t capacity_;
  const Clock::duration lifetime_;
  const std::function<Clock::time_point()> now_;
  std::string secret_;  // empty: the cache is off
  std::mutex mutex_;
  std::unordered_map<std::string, Entry> entries_;  // under mutex_
};

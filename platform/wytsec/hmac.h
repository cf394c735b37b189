// HMAC-SHA-256 tags and their constant-time comparison.
#pragma once

#include "com/hresult.h"

#include <string>
#include <string_view>

namespace WytOssSec {

constexpr std::size_t kHmacSha256Size = 32;

// The raw 32-byte tag of `data` under `key`.
HRESULT HmacSha256(std::string_view key, std::string_view data, std::string& mac);

// The tag as text in a SecEncoding.
HRESULT HmacSha256Text(std::string_view key, std::string_view data, int encoding,
                       std::string& text);

// Compares in time that depends only on the lengths, so that a forger learns
// nothing from how long a check of a guessed tag takes.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace WytOssSec

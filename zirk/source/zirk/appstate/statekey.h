// Keys of the state service as the engine accepts them. Keys come back from
// the client inside state tokens, so a key is checked before it goes into a
// URL: a GUID text ("8-4-4-4-12" hexadecimal digits, with or without braces)
// and every key the service makes pass.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t kMaxStateKeyLength = 256;

// 1 to kMaxStateKeyLength characters of A-Z a-z 0-9 { } . _ ~ -.
bool IsValidStateKey(std::string_view key);

// The entry resource: `address`, "/" and the key as one percent-encoded path
// segment.
std::string StateEntryUrl(std::string_view address, std::string_view key);

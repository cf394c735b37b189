// Keys of the state service as they arrive in request paths, and the keys
// it picks itself.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::size_t kMaxKeyBytes = 256;

// The key of one path segment as received (percent-encoded); nothing, with
// *error saying why, when it is empty, holds "/" or a "%" not followed by
// two hexadecimal digits, decodes to more than
// kMaxKeyBytes bytes or to a control character.
std::optional<std::string> DecodeKeySegment(std::string_view segment, std::string* error);

// A new random key of the form 8-4-4-4-12 hexadecimal digits (a version 4
// GUID text), which the engine's cleanup recognises; nothing when the
// random generator fails.
std::optional<std::string> NewGuidKey();

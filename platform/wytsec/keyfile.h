// Secret keys kept in a file of their own, so that the engine and the
// services that check what it signs share one key without it ever passing
// through settings, logs or the command line. The key is the file's content
// byte for byte: nothing is trimmed, so a trailing line break is part of it.
#pragma once

#include "com/hresult.h"

#include <cstddef>
#include <string>

namespace WytOssSec {

// Shorter keys are refused: HMAC-SHA-256 wants at least the digest size.
inline constexpr std::size_t kMinKeyFileSize = 32;
// Longer files are refused as not being key files.
inline constexpr std::size_t kMaxKeyFileSize = 4096;

// Reads the key of the regular file at `path`. On failure `key` is left as
// it was and `error` tells why, naming the path:
//   HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)  no path, or no file there
//   E_ACCESSDENIED                            the file may not be read
//   HRESULT_FROM_WIN32(ERROR_INVALID_DATA)    not a regular file, or fewer
//                                             than kMinKeyFileSize or more
//                                             than kMaxKeyFileSize bytes
//   E_FAIL                                    any other read failure
HRESULT ReadKeyFile(const std::string& path, std::string& key, std::string& error);

}  // namespace WytOssSec

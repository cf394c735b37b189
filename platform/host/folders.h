// The folders the host works in, checked as it starts: one it cannot use is
// named with the setting it came from and the reason, so that the fix is
// plain ("OVT_TEMP_DIR /x/f is a file, not a folder").
#pragma once

#include <optional>
#include <string>
#include <string_view>

// How a folder is used: private ones must be this user's and closed to
// others (the base library's working folder); shared ones must only be
// folders this user can write (the server folder).
enum class FolderUse { kPrivate, kShared };

// "<setting> <path> <reason>" when `path` cannot be used as `use` says;
// nothing when it can.
std::optional<std::string> FolderFault(std::string_view setting, const std::string& path,
                                       FolderUse use);

// The base library's working folder, and the setting it comes from: the
// fault of a working folder that could not be made.
std::string BaseFolderFault();

/*
 * Finds the first reason a folder cannot be used and joins it to the setting and path for the
 * message. Reason examines the folder itself and turns to WhyNotMade when it does not exist.
 */
#include "host/folders.h"

#include "wytgui/directory.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

// Why a folder that does not exist could not be made: the nearest folder
// above it that exists, or what stands in its place.
std::string WhyNotMade(const std::filesystem::path& path) {
  // Missing levels are passed over: for /a/b/c with only /a present, stat fails on /a/b and /a is
  // judged.
  for (std::filesystem::path above = path.parent_path(); !above.empty();
       above = above.parent_path()) {
    struct stat info {};
    if (stat(above.c_str(), &info) != 0) {
      // The parent of / is / itself, so the loop would not end without this break.
      if (above == above.parent_path()) break;
      continue;
    }
    if (!S_ISDIR(info.st_mode)) {
      return fmt::format("cannot be made: {} is a file, not a folder", above.string());
    }
    if (access(above.c_str(), W_OK | X_OK) != 0) {
      return fmt::format("cannot be made in {}: {}", above.string(), std::strerror(errno));
    }
    return "does not exist";
  }
  return "does not exist";
}

std::optional<std::string> Reason(const std::string& path, FolderUse use) {
  struct stat info {};
  // lstat sees a link itself, so a link is refused as a private folder, while stat follows it for
  // a shared one.
  const bool found =
      use == FolderUse::kPrivate ? lstat(path.c_str(), &info) == 0 : stat(path.c_str(), &info) == 0;
  if (!found) {
    // A relative path is made absolute first, so that its parents lead up to the root.
    if (errno == ENOENT || errno == ENOTDIR) return WhyNotMade(std::filesystem::absolute(path));
    return std::string(std::strerror(errno));
  }
  if (S_ISLNK(info.st_mode)) return "is a link, not a folder";
  if (!S_ISDIR(info.st_mode)) return "is a file, not a folder";
  if (use == FolderUse::kPrivate && info.st_uid != geteuid()) return "belongs to another user";
  // One permission bit for group or others is enough: 0750 & 077 leaves 050.
  if (use == FolderUse::kPrivate && (info.st_mode & 077) != 0) {
    return fmt::format("is open to other users (mode {:04o})", info.st_mode & 07777);
  }
  if (access(path.c_str(), W_OK | X_OK) != 0) {
    return fmt::format("cannot be written: {}", std::strerror(errno));
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FolderFault(std::string_view setting, const std::string& path,
                                       FolderUse use) {
  const std::optional<std::string> reason = Reason(path, use);
  if (!reason) return std::nullopt;
  return fmt::format("{} {} {}", setting, path, *reason);
}

std::string BaseFolderFault() {
  const WytGuiBase::BaseDirectoryPlace place = WytGuiBase::GetBaseDirectoryPlace();
  // If the folder itself passes every check, the blame falls on a folder above it.
  return FolderFault(place.setting, place.path, FolderUse::kPrivate)
      .value_or(fmt::format("{} {} lies below a folder other users may change", place.setting,
                            place.path));
}

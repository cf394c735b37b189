/*
 * Keeps a path as one normalized string and derives its parts and times from it. The constructor
 * normalizes once, so the name getters see "/" as the separator. The time methods ask the system
 * afresh on each call, follow symbolic links, and on failure pass the error to SetSystemError
 * before they return false.
 */
#include "wytgui/directoryentry.h"

#include "wytgui/debugabort.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

namespace WytGuiBase {
namespace {

std::filesystem::path PathOf(const std::string& path) { return std::filesystem::path(path); }

}  // namespace

DirectoryEntry::DirectoryEntry(std::string_view path) : path_(NormalizePath(path)) {}

std::string DirectoryEntry::NormalizePath(std::string_view path) {
  std::string normalized(path);
  for (char& c : normalized) {
    if (c == '\\') c = '/';
  }
  // This runs after the separators are turned, hence "//?/": "\\?\C:\x\" becomes "//?/C:/x/" and
  // ends as "C:/x". The loop below stops at one character so that the root "/" survives.
  if (normalized.starts_with("//?/")) normalized.erase(0, 4);
  while (normalized.size() > 1 && normalized.back() == '/') normalized.pop_back();
  return normalized;
}

std::string DirectoryEntry::GetTail() const { return PathOf(path_).filename().string(); }

std::string DirectoryEntry::GetBasename() const { return PathOf(path_).stem().string(); }

std::string DirectoryEntry::GetExtension() const { return std::string(ExtensionOf(path_)); }

// Callers may pass a path that was never normalized, so both separators count. The result points
// into the caller's text and is valid only as long as that is.
std::string_view DirectoryEntry::ExtensionOf(std::string_view path) {
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.remove_suffix(1);
  std::size_t start = path.size();
  while (start > 0 && path[start - 1] != '/' && path[start - 1] != '\\') --start;
  const std::string_view tail = path.substr(start);
  // A leading dot starts a hidden file's name, not its extension.
  const std::size_t dot = tail.rfind('.');
  // ".profile" has its only dot at 0 and so no extension; ".." needs its own test because its last
  // dot is at 1.
  if (dot == std::string_view::npos || dot == 0 || tail == "..") return {};
  return tail.substr(dot + 1);
}

bool DirectoryEntry::GetModificationTime(std::int64_t* seconds) const {
  struct stat status;
  if (stat(path_.c_str(), &status) != 0) {
    SetSystemError(errno);
    return false;
  }
  *seconds = status.st_mtim.tv_sec;
  return true;
}

bool DirectoryEntry::GetCreationTime(std::int64_t* seconds) const {
  struct statx status;
  if (statx(AT_FDCWD, path_.c_str(), 0, STATX_BTIME, &status) != 0) {
    SetSystemError(errno);
    return false;
  }
  // statx can succeed without delivering a birth time; only the returned mask tells whether the
  // field was filled.
  if ((status.stx_mask & STATX_BTIME) == 0) {
    SetSystemError(ENODATA);
    return false;
  }
  *seconds = status.stx_btime.tv_sec;
  return true;
}

bool DirectoryEntry::SetModificationTime(std::int64_t seconds) const {
  // The first entry is the access time, which UTIME_OMIT leaves as it is.
  const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), 0}};
  if (utimensat(AT_FDCWD, path_.c_str(), times, 0) != 0) {
    SetSystemError(errno);
    return false;
  }
  return true;
}

}  // namespace WytGuiBase

#include "wytgui/directory.h"

#include "wytgui/debugabort.h"
#include "wytgui/entryname.h"
#include "wytgui/env.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace WytGuiBase {
namespace {

bool Fail(int errno_value) {
  SetSystemError(errno_value);
  return false;
}

std::string NoPath(int errno_value) {
  SetSystemError(errno_value);
  return {};
}

// A directory on the way to the base directory: only this user or root may
// change it, or it is sticky (as /tmp is), where others cannot move or
// replace what is ours.
bool IsTrustedStep(const struct stat& status) {
  if (!S_ISDIR(status.st_mode)) return false;
  if (status.st_uid != 0 && status.st_uid != geteuid()) return false;
  return (status.st_mode & 022) == 0 || (status.st_mode & S_ISVTX) != 0;
}

// The base directory itself: ours and closed to others.
bool IsPrivateDirectory(const struct stat& status) {
  return S_ISDIR(status.st_mode) && status.st_uid == geteuid() && (status.st_mode & 077) == 0;
}

// Opens `name` below `parent` without following a link, making it (owner
// only) when missing and `create` is set; -1 with errno set when that fails
// or `trusted` refuses what is there.
int OpenStep(int parent, const std::string& name, bool create,
             bool (*trusted)(const struct stat&)) {
  int fd = openat(parent, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT && create) {
    if (mkdirat(parent, name.c_str(), 0700) != 0 && errno != EEXIST) return -1;
    fd = openat(parent, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  }
  if (fd < 0) return -1;
  struct stat status;
  if (fstat(fd, &status) != 0 || !trusted(status)) {
    close(fd);
    errno = EACCES;
    return -1;
  }
  return fd;
}

// `path` as a private directory of this user, walked from the root without
// following links so that what is checked is what is used. Links in the
// folders above it are resolved first; the directory itself must be none.
// Missing folders above it are made only when `parents` is set.
std::string OpenPrivateDirectory(const std::string& path, bool parents) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error).lexically_normal();
  if (!absolute.has_filename()) absolute = absolute.parent_path();
  if (error || !absolute.has_filename()) return NoPath(EINVAL);
  const std::filesystem::path above =
      std::filesystem::weakly_canonical(absolute.parent_path(), error);
  if (error) return NoPath(error.value());
  int fd = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
  for (const auto& part : above.relative_path()) {
    const int next = OpenStep(fd, part.string(), parents, &IsTrustedStep);
    const int failure = errno;
    close(fd);
    if (next < 0) return NoPath(failure);
    fd = next;
  }
  const int last = OpenStep(fd, absolute.filename().string(), true, &IsPrivateDirectory);
  const int failure = errno;
  close(fd);
  if (last < 0) return NoPath(failure);
  close(last);
  return (above / absolute.filename()).string();
}

std::string MakeBaseDirectory() {
  const BaseDirectoryPlace place = GetBaseDirectoryPlace();
  return OpenPrivateDirectory(place.path, place.setting == "OVT_TEMP_DIR");
}

// Removes `name` below the open directory `parent`: a directory with its
// contents, anything else (symbolic links included) as an entry. Opening
// with O_NOFOLLOW keeps the walk inside the tree even when an entry is
// swapped for a link meanwhile. Entries that vanish meanwhile count as
// removed, the top one (`missing_ok` false) excepted.
bool RemoveTree(int parent, const char* name, bool missing_ok) {
  int fd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOTDIR || errno == ELOOP) {
      return unlinkat(parent, name, 0) == 0 || (missing_ok && errno == ENOENT);
    }
    return missing_ok && errno == ENOENT;
  }
  DIR* directory = fdopendir(fd);
  if (directory == nullptr) {
    close(fd);
    return false;
  }
  bool removed = true;
  while (dirent* entry = readdir(directory)) {
    std::string_view child = entry->d_name;
    if (child == "." || child == "..") continue;
    if (entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN) {
      removed = RemoveTree(fd, entry->d_name, true) && removed;
    } else if (unlinkat(fd, entry->d_name, 0) != 0 && errno != ENOENT) {
      removed = false;
    }
  }
  closedir(directory);
  return removed && (unlinkat(parent, name, AT_REMOVEDIR) == 0 || errno == ENOENT);
}

}  // namespace

BaseDirectoryPlace GetBaseDirectoryPlace() {
  std::string configured = GetEnv("OVT_TEMP_DIR");
  if (!configured.empty()) return {"OVT_TEMP_DIR", std::move(configured)};
  const std::string temporary = GetEnv("TMPDIR");
  if (temporary.empty()) return {"the system's temporary folder", "/tmp/ovt"};
  return {"TMPDIR", DirectoryEntry(temporary).GetPath() + "/ovt"};
}

Directory::Directory(DirectoryType) : DirectoryEntry(MakeBaseDirectory()) {}

bool Directory::Append(std::string_view relative) {
  std::string normalized = NormalizePath(relative);
  if (path_.empty() || normalized.starts_with('/')) return Fail(EINVAL);
  std::string path = path_;
  for (const auto& part : std::filesystem::path(normalized)) {
    if (part == "..") return Fail(EINVAL);
    if (part.empty() || part == ".") continue;
    if (path.back() != '/') path += '/';
    path += part.string();
  }
  path_ = std::move(path);
  return true;
}

bool Directory::AppendUnique(std::string_view prefix, bool create) {
  if (path_.empty()) return Fail(EINVAL);
  auto make = [create](const std::string& candidate) {
    if (create) return mkdir(candidate.c_str(), 0700) == 0 ? 0 : errno;
    struct stat status;
    if (lstat(candidate.c_str(), &status) == 0) return EEXIST;
    return errno == ENOENT ? 0 : errno;
  };
  std::string path;
  if (!MakeUniqueEntry(path_, prefix, {}, make, &path)) return Fail(errno);
  path_ = std::move(path);
  return true;
}

bool Directory::Reduce() {
  std::size_t slash = path_.find_last_of('/');
  if (slash == std::string::npos || path_ == "/") return false;
  path_.erase(slash == 0 ? 1 : slash);
  return true;
}

bool Directory::Exists() const {
  std::error_code error;
  return !path_.empty() && std::filesystem::is_directory(path_, error);
}

bool Directory::Create(bool parents, bool exist_ok) const {
  if (path_.empty()) return Fail(EINVAL);
  std::error_code error;
  bool made = parents ? std::filesystem::create_directories(path_, error)
                      : std::filesystem::create_directory(path_, error);
  if (error) return Fail(error.value());
  if (!made && !(exist_ok && Exists())) return Fail(EEXIST);
  return true;
}

bool Directory::Remove(bool recursive) const {
  if (path_.empty()) return Fail(EINVAL);
  bool removed = recursive ? RemoveTree(AT_FDCWD, path_.c_str(), false) : rmdir(path_.c_str()) == 0;
  return removed || Fail(errno);
}

}  // namespace WytGuiBase

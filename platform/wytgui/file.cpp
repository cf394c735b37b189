#include "wytgui/file.h"

#include "wytgui/debugabort.h"
#include "wytgui/entryname.h"
#include "wytgui/fileio.h"
#include "wytgui/replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace WytGuiBase {
namespace {

constexpr std::size_t kCompareChunk = 64 * 1024;

bool FailFile(int errno_value) {
  SetSystemError(errno_value);
  return false;
}

bool Succeeded(const std::error_code& error) { return !error || FailFile(error.value()); }

// Lets `place` put a file under a new name beside `target`, then renames it
// over the target; what fails leaves the target as it was.
template <class Place>
bool ReplaceWhole(const std::string& target, Place place) {
  constexpr int kAttempts = 10;
  std::error_code error;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::string part = MakePartName(target);
    error.clear();
    place(part, error);
    if (error == std::errc::file_exists) continue;
    if (!error) std::filesystem::rename(part, target, error);
    if (error) {
      std::error_code ignored;
      std::filesystem::remove(part, ignored);
    }
    break;
  }
  return Succeeded(error);
}

int CreateExclusive(const std::string& path) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  close(fd);
  return 0;
}

// The name split before its extension; a name that is only an extension
// gets the stem "ovt".
std::pair<std::string, std::string> SplitExtension(const std::string& name) {
  std::size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) return {name, ""};
  return {dot == 0 ? "ovt" : name.substr(0, dot), name.substr(dot)};
}

std::string CutUtf8(std::string text, std::size_t max_length) {
  if (text.size() <= max_length) return text;
  while (max_length > 0 && (static_cast<unsigned char>(text[max_length]) & 0xC0) == 0x80) {
    --max_length;
  }
  text.resize(max_length);
  return text;
}

}  // namespace

File::File(FileType, std::string_view name, bool unique) {
  Directory base(DirectoryType::kBase);
  if (base.IsEmpty()) return;
  if (unique) {
    *this = MakeUnique(base, name);
    return;
  }
  path_ = base.GetPath() + "/" + SafeEntryName(name);
}

File File::MakeUnique(const Directory& directory, std::string_view name) {
  File file;
  if (directory.IsEmpty()) return file;
  auto [stem, suffix] = SplitExtension(SafeEntryName(name));
  if (!MakeUniqueEntry(directory.GetPath(), stem, suffix, CreateExclusive, &file.path_)) {
    FailFile(errno);
  }
  return file;
}

File::File(const Directory& directory, std::string_view name, bool create) {
  if (directory.IsEmpty()) return;
  path_ = directory.GetPath() + "/" + SafeEntryName(name);
  if (create) {
    int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
      FailFile(errno);
    } else {
      close(fd);
    }
  }
}

bool File::Create() const {
  int fd = OpenForWrite(path_);
  if (fd < 0) return FailFile(errno);
  return CloseFile(fd) || FailFile(errno);
}

bool File::Exists() const {
  std::error_code error;
  return !path_.empty() && std::filesystem::is_regular_file(path_, error);
}

bool File::Remove(bool) const { return unlink(path_.c_str()) == 0 || FailFile(errno); }

std::int64_t File::GetSize() const {
  struct stat status;
  if (stat(path_.c_str(), &status) != 0) {
    FailFile(errno);
    return -1;
  }
  return status.st_size;
}

bool File::Copy(const File& from, const File& to) {
  return ReplaceWhole(to.path_, [&](const std::string& part, std::error_code& error) {
    std::filesystem::copy_file(from.path_, part, error);
  });
}

bool File::ReplaceByHardLink(const File& from, const File& to) {
  return ReplaceWhole(to.path_, [&](const std::string& part, std::error_code& error) {
    std::filesystem::create_hard_link(from.path_, part, error);
  });
}

bool File::CreateHardLinkA(const File& from, const File& to) {
  std::error_code error;
  std::filesystem::create_hard_link(from.path_, to.path_, error);
  return Succeeded(error);
}

bool File::IsEqualContent(const File& a, const File& b, std::int64_t limit) {
  if (limit < 0) {
    std::int64_t size = a.GetSize();
    if (size < 0 || size != b.GetSize()) return false;
  }
  ScopedFd first(open(a.path_.c_str(), O_RDONLY | O_CLOEXEC));
  ScopedFd second(open(b.path_.c_str(), O_RDONLY | O_CLOEXEC));
  if (!first.IsValid() || !second.IsValid()) return FailFile(errno);
  auto buffers = std::make_unique<char[]>(2 * kCompareChunk);
  char* left = buffers.get();
  char* right = left + kCompareChunk;
  auto remaining = limit < 0 ? UINT64_MAX : static_cast<std::uint64_t>(limit);
  while (remaining > 0) {
    std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(kCompareChunk, remaining));
    long got = ReadFull(first.Get(), left, want);
    if (got < 0 || got != ReadFull(second.Get(), right, want)) return false;
    if (got == 0) break;
    if (std::memcmp(left, right, static_cast<std::size_t>(got)) != 0) return false;
    remaining -= static_cast<std::uint64_t>(got);
  }
  return true;
}

std::string File::MakeTail(std::string_view name, std::string_view extension,
                           std::size_t max_length) {
  std::string suffix = extension.empty() ? std::string() : "." + SafeEntryName(extension);
  if (suffix.size() >= max_length) suffix.clear();
  return CutUtf8(SafeEntryName(name), max_length - suffix.size()) + suffix;
}

}  // namespace WytGuiBase

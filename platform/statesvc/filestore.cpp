#include "statesvc/filestore.h"

#include "com/filedescriptor.h"
#include "wytsec/digest.h"
#include "wytsec/secencoding.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>

namespace {

constexpr std::string_view kMagic = "ovtstate 1 ";
constexpr std::string_view kTemporaryPrefix = ".tmp-";
constexpr std::string_view kTakenPrefix = ".taken-";
// The head is the magic, at most 20 digits and a line break.
constexpr std::size_t kMaxHead = 64;

bool SyncFolder(const std::string& folder) {
  const ScopedFd fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return fd.IsValid() && fsync(fd.Get()) == 0;
}

// A new temporary file in `folder`, locked for as long as it is open: the
// lock tells a sweep, in this process or another, that a write is in
// progress, and goes with the writer however it ends. A file a sweep took
// between its making and its locking is made again.
bool OpenLockedTemporary(const std::string& folder, std::string* path,
                         std::optional<ScopedFd>* fd) {
  for (;;) {
    *path = fmt::format("{}/{}XXXXXX", folder, kTemporaryPrefix);
    fd->emplace(mkostemp(path->data(), O_CLOEXEC));
    struct stat info {};
    if (!(*fd)->IsValid() || flock((*fd)->Get(), LOCK_EX) != 0 || fstat((*fd)->Get(), &info) != 0) {
      return false;
    }
    if (info.st_nlink > 0) return true;
  }
}

// Removes the temporary file at `path` unless a writer holds it.
bool DropUnheldTemporary(const std::string& path) {
  const ScopedFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (!fd.IsValid() || flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) return false;
  // The name may have passed to another file since it was opened.
  struct stat opened {};
  struct stat named {};
  if (fstat(fd.Get(), &opened) != 0 || lstat(path.c_str(), &named) != 0 ||
      opened.st_ino != named.st_ino || opened.st_dev != named.st_dev) {
    return false;
  }
  return unlink(path.c_str()) == 0;
}

}  // namespace

std::unique_ptr<FileStore> FileStore::Open(const std::string& folder, SecondsClock clock,
                                           std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    if (mkdir(folder.c_str(), 0700) != 0) {
      *error = fmt::format("cannot make the store folder '{}'", folder);
      return nullptr;
    }
  }
  if (access(folder.c_str(), R_OK | W_OK | X_OK) != 0) {
    *error = fmt::format("the store folder '{}' cannot be written", folder);
    return nullptr;
  }
  std::unique_ptr<FileStore> store(new FileStore(folder, std::move(clock)));
  // What a crash left goes before the first request comes.
  store->Sweep();
  return store;
}

FileStore::FileStore(std::string folder, SecondsClock clock)
    : folder_(std::move(folder)), clock_(std::move(clock)) {}

std::string FileStore::PathOf(const EntryName& name) const {
  // base64url only: no "/", and never "." first.
  return folder_ + "/" +
         WytOssSec::CreateDigest(JoinedName(name), WytOssSec::kDigestSha256,
                                 WytOssSec::kSecEncodingBase64Url);
}

std::optional<FileStore::Read> FileStore::ReadEntry(const std::string& path, bool with_value) {
  const ScopedFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  struct stat info {};
  if (!fd.IsValid() || fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  const auto size = static_cast<std::size_t>(info.st_size);
  std::string head(std::min(size, kMaxHead), '\0');
  if (ReadFull(fd.Get(), head.data(), head.size()) != static_cast<long>(head.size()) ||
      !head.starts_with(kMagic)) {
    return std::nullopt;
  }
  Read read;
  const char* digits = head.data() + kMagic.size();
  auto [end, ec] = std::from_chars(digits, head.data() + head.size(), read.expiry);
  if (ec != std::errc() || end == head.data() + head.size() || *end != '\n') return std::nullopt;
  if (!with_value) return read;
  const std::size_t value_start = static_cast<std::size_t>(end - head.data()) + 1;
  read.value.resize(size - value_start);
  if (pread(fd.Get(), read.value.data(), read.value.size(), static_cast<off_t>(value_start)) !=
      static_cast<ssize_t>(read.value.size())) {
    return std::nullopt;
  }
  return read;
}

StoreOutcome FileStore::Place(const std::string& path, std::int64_t expiry, std::string_view value,
                              enum Place how) {
  std::string temporary;
  std::optional<ScopedFd> file;
  if (!OpenLockedTemporary(folder_, &temporary, &file)) return StoreOutcome::kFailed;
  const ScopedFd& fd = *file;
  const std::string head = fmt::format("{}{}\n", kMagic, expiry);
  // The file stays open, and so locked, until it is in place: fsync has
  // reported what its write-back would.
  const bool written = WriteAll(fd.Get(), head.data(), head.size()) &&
                       WriteAll(fd.Get(), value.data(), value.size()) && fsync(fd.Get()) == 0;
  StoreOutcome outcome = StoreOutcome::kFailed;
  if (written) {
    if (how == Place::kLink) {
      if (link(temporary.c_str(), path.c_str()) == 0) {
        outcome = StoreOutcome::kDone;
      } else if (errno == EEXIST) {
        outcome = StoreOutcome::kPresent;
      }
    } else if (rename(temporary.c_str(), path.c_str()) == 0) {
      outcome = StoreOutcome::kDone;
    }
  }
  unlink(temporary.c_str());  // gone already after a rename
  if (outcome == StoreOutcome::kDone && !SyncFolder(folder_)) return StoreOutcome::kFailed;
  return outcome;
}

StoreOutcome FileStore::Add(const EntryName& name, SharedValue value, std::int64_t validity) {
  const std::string path = PathOf(name);
  const std::int64_t now = clock_();
  const std::lock_guard lock(change_mutex_);
  const StoreOutcome linked = Place(path, now + validity, *value, Place::kLink);
  if (linked != StoreOutcome::kPresent) return linked;
  // An expired entry gives way; one that is not a readable entry too.
  const std::optional<Read> present = ReadEntry(path, false);
  if (present && present->expiry > now) return StoreOutcome::kPresent;
  return Place(path, now + validity, *value, Place::kRename);
}

StoreOutcome FileStore::Fetch(const EntryName& name, SharedValue* value) {
  std::optional<Read> read = ReadEntry(PathOf(name), true);
  if (!read || read->expiry <= clock_()) return StoreOutcome::kMissing;
  *value = std::make_shared<const std::string>(std::move(read->value));
  return StoreOutcome::kDone;
}

StoreOutcome FileStore::Extend(const EntryName& name, std::int64_t validity) {
  const std::string path = PathOf(name);
  const std::int64_t now = clock_();
  const std::lock_guard lock(change_mutex_);
  const std::optional<Read> read = ReadEntry(path, true);
  if (!read || read->expiry <= now) return StoreOutcome::kMissing;
  return Place(path, now + validity, read->value, Place::kRename);
}

StoreOutcome FileStore::Remove(const EntryName& name) {
  const std::string path = PathOf(name);
  const std::lock_guard lock(change_mutex_);
  const std::optional<Read> read = ReadEntry(path, false);
  if (!read) return StoreOutcome::kMissing;
  if (unlink(path.c_str()) != 0)
    return errno == ENOENT ? StoreOutcome::kMissing : StoreOutcome::kFailed;
  return read->expiry <= clock_() ? StoreOutcome::kMissing : StoreOutcome::kDone;
}

StoreOutcome FileStore::Take(const EntryName& name, SharedValue* value) {
  const std::string path = PathOf(name);
  const std::lock_guard lock(change_mutex_);
  // The rename is the take: of services sharing the folder one moves the
  // file away, the others find it gone. A crash before the unlink leaves a
  // file the sweep reads as an entry and drops once it has expired.
  const std::string taken =
      fmt::format("{}/{}{}-{}", folder_, kTakenPrefix, getpid(), ++taken_count_);
  if (rename(path.c_str(), taken.c_str()) != 0) {
    return errno == ENOENT ? StoreOutcome::kMissing : StoreOutcome::kFailed;
  }
  std::optional<Read> read = ReadEntry(taken, true);
  unlink(taken.c_str());
  if (!read || read->expiry <= clock_()) return StoreOutcome::kMissing;
  *value = std::make_shared<const std::string>(std::move(read->value));
  return StoreOutcome::kDone;
}

std::size_t FileStore::Sweep() {
  const std::int64_t now = clock_();
  std::size_t dropped = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string path = it->path().string();
    if (it->path().filename().string().starts_with(kTemporaryPrefix)) {
      if (DropUnheldTemporary(path)) ++dropped;
      continue;
    }
    const std::lock_guard lock(change_mutex_);
    const std::optional<Read> read = ReadEntry(path, false);
    if (read && read->expiry <= now && unlink(path.c_str()) == 0) ++dropped;
  }
  return dropped;
}

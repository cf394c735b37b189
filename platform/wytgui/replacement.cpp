/*
 * Writes a file's bytes under a random name in the target's own directory and then renames it over
 * the target, which swaps the files in one step. The constructor opens the part, Write appends to
 * it, and Commit or Abandon ends it. `fd_` tells whether bytes can still be written and `part_`
 * whether a file is left to remove; Commit clears both, so that the destructor's Abandon then
 * finds nothing to do.
 */
#include "wytgui/replacement.h"

#include "com/filedescriptor.h"
#include "wytgui/debugabort.h"
#include "wytgui/random.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace WytGuiBase {
namespace {

constexpr int kAttempts = 100;

// For "dir/a.css" this gives "dir/.a.css-" and six random characters; a target without a slash
// gives a name in the current directory.
std::string Candidate(const std::string& target) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  const std::size_t slash = target.rfind('/');
  std::string name = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  name += '.';
  name += target.substr(slash == std::string::npos ? 0 : slash + 1);
  name += '-';
  // The array's size of 37 counts the closing null, and both bounds are included, so the last
  // index is 37 - 2 = 35.
  for (int i = 0; i < 6; ++i) name += kLetters[GetPseudoRandomNumberEx(0, sizeof kLetters - 2)];
  return name;
}

// Opens a new file beside `target` exclusively; the umask decides its mode,
// as for a file created in place.
int CreatePart(const std::string& target, std::string& part) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    part = Candidate(target);
    const int fd = open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // Only a name already taken is worth another try; after the last one errno is still EEXIST for
    // the caller to report.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

FileReplacement::FileReplacement(std::string target) : target_(std::move(target)) {
  if (target_.empty() || target_.back() == '/') {
    SetSystemError(ENOENT);
    return;
  }
  fd_ = CreatePart(target_, part_);
  if (fd_ < 0) {
    SetSystemError(errno);
    part_.clear();
    return;
  }
  // An existing file keeps its permissions (a file made owner only stays so).
  struct stat existing;
  // fchmod is not subject to the umask, so the mode is carried over in full.
  if (stat(target_.c_str(), &existing) == 0) fchmod(fd_, existing.st_mode & 07777);
}

bool FileReplacement::Write(const char* data, std::size_t size) {
  if (fd_ < 0) {
    SetSystemError(EBADF);
    return false;
  }
  if (WriteAll(fd_, data, size)) return true;
  SetSystemError(errno);
  return false;
}

bool FileReplacement::Commit() {
  if (fd_ < 0) {
    SetSystemError(EBADF);
    return false;
  }
  const int fd = fd_;
  // Forgotten before the close, so that Abandon cannot close the same number again after another
  // thread was given it.
  fd_ = -1;
  if (close(fd) != 0 && errno != EINTR) {
    // Kept aside because removing the part may change errno.
    const int error = errno;
    std::remove(part_.c_str());
    part_.clear();
    SetSystemError(error);
    return false;
  }
  if (std::rename(part_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    std::remove(part_.c_str());
    part_.clear();
    SetSystemError(error);
    return false;
  }
  part_.clear();
  return true;
}

void FileReplacement::Abandon() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!part_.empty()) std::remove(part_.c_str());
  part_.clear();
}

std::string MakePartName(const std::string& target) { return Candidate(target); }

}  // namespace WytGuiBase

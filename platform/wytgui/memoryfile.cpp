#include "wytgui/memoryfile.h"

#include "wytgui/debugabort.h"
#include "wytgui/fileio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

namespace WytGuiBase {
namespace {

bool FailMapping(int errno_value) {
  SetSystemError(errno_value);
  return false;
}

// Reads the whole file behind `fd` into `data`; errno set on failure.
bool ReadWhole(int fd, std::vector<char>& data) {
  struct stat status;
  if (fstat(fd, &status) != 0) return false;
  try {
    data.resize(static_cast<std::size_t>(status.st_size));
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    return false;
  }
  long got = ReadFull(fd, data.data(), data.size());
  if (got < 0) return false;
  data.resize(static_cast<std::size_t>(got));
  return true;
}

}  // namespace

bool MemoryFile::Open(const File& file, Mode mode) {
  Close();
  if (mode == Mode::kWrite) {
    replacement_ = std::make_unique<FileReplacement>(file.GetPath());
    if (!replacement_->IsOpen()) {
      replacement_.reset();
      return false;
    }
    open_ = true;
    return true;
  }
  int fd = open(file.GetPath().c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FailMapping(errno);
  bool read = ReadWhole(fd, data_);
  int error = errno;
  close(fd);
  if (!read) {
    data_.clear();
    return FailMapping(error);
  }
  open_ = true;
  return true;
}

bool MemoryFile::Extend(std::size_t bytes) {
  if (!replacement_) return FailMapping(EBADF);
  if (bytes > data_.max_size() - data_.size()) return FailMapping(EFBIG);
  try {
    data_.resize(data_.size() + bytes);
  } catch (const std::bad_alloc&) {
    return FailMapping(ENOMEM);
  }
  return true;
}

bool MemoryFile::Close() {
  bool written = true;
  if (replacement_) {
    written = replacement_->Write(data_.data(), data_.size()) && replacement_->Commit();
    replacement_.reset();
  }
  data_.clear();
  data_.shrink_to_fit();
  open_ = false;
  return written;
}

void MemoryFile::Discard() {
  replacement_.reset();
  Close();
}

}  // namespace WytGuiBase

#include "com/filedescriptor.h"

#include "com/syserror.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

ScopedFd::~ScopedFd() {
  if (fd_ >= 0) close(fd_);
}

HRESULT ScopedFd::Close() {
  return close(std::exchange(fd_, -1)) == 0 ? S_OK : HResultFromErrno(errno);
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t written = write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

long ReadFull(int fd, char* data, std::size_t size) {
  std::size_t total = 0;
  while (total < size) {
    ssize_t got = read(fd, data + total, size - total);
    if (got < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  return static_cast<long>(total);
}

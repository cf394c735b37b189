#include "wytgui/fileio.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace WytGuiBase {

int OpenForWrite(const std::string& path) {
  return open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

int OpenForAppend(const std::string& path) {
  return open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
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

bool CloseFile(int fd) { return close(fd) == 0 || errno == EINTR; }

bool WriteAllAndClose(int fd, const char* data, std::size_t size) {
  bool written = WriteAll(fd, data, size);
  int error = errno;
  if (!CloseFile(fd)) return false;
  errno = error;
  return written;
}

}  // namespace WytGuiBase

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

bool CloseFile(int fd) { return close(fd) == 0 || errno == EINTR; }

bool WriteAllAndClose(int fd, const char* data, std::size_t size) {
  bool written = WriteAll(fd, data, size);
  int error = errno;
  if (!CloseFile(fd)) return false;
  errno = error;
  return written;
}

}  // namespace WytGuiBase

#include "wytgui/writestream.h"

#include "wytgui/debugabort.h"
#include "wytgui/fileio.h"

#include <cerrno>

namespace WytGuiBase {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

bool WriteStream::Open(const File& file) {
  Close();
  fd_ = OpenForWrite(file.GetPath());
  if (fd_ < 0) {
    SetSystemError(errno);
    return false;
  }
  failed_ = false;
  buffer_.reserve(kBufferSize);
  return true;
}

bool WriteStream::Write(std::string_view bytes) {
  if (fd_ < 0 || failed_) return false;
  if (buffer_.size() + bytes.size() > kBufferSize && !Flush()) return false;
  if (bytes.size() >= kBufferSize) return WriteOut(bytes);
  buffer_.append(bytes);
  return true;
}

bool WriteStream::WriteOut(std::string_view bytes) {
  if (!failed_ && !WriteAll(fd_, bytes.data(), bytes.size())) {
    failed_ = true;
    SetSystemError(errno);
  }
  return !failed_;
}

bool WriteStream::Flush() {
  bool written = WriteOut(buffer_);
  buffer_.clear();
  return written;
}

bool WriteStream::Close() {
  if (fd_ < 0) return false;
  bool written = Flush();
  if (!CloseFile(fd_) && written) {
    SetSystemError(errno);
    written = false;
  }
  fd_ = -1;
  return written;
}

}  // namespace WytGuiBase

// A buffered stream that writes a file from the start, for large outputs
// such as dumps.
#pragma once

#include "wytgui/file.h"

#include <string>
#include <string_view>

namespace WytGuiBase {

class WriteStream {
 public:
  WriteStream() = default;
  ~WriteStream() { Close(); }
  WriteStream(const WriteStream&) = delete;
  WriteStream& operator=(const WriteStream&) = delete;

  // Creates or empties the file.
  bool Open(const File& file);
  bool Write(std::string_view bytes);
  // Writes what is buffered and closes; false when any write failed.
  bool Close();

 private:
  bool WriteOut(std::string_view bytes);
  bool Flush();

  std::string buffer_;
  int fd_ = -1;
  bool failed_ = false;
};

}  // namespace WytGuiBase

// A whole file in memory: read at once, or written from memory on Close.
#pragma once

#include "wytgui/file.h"

#include <cstddef>
#include <vector>

namespace WytGuiBase {

class MemoryFile {
 public:
  enum class Mode {
    kRead = 0,   // the whole file is read on Open
    kWrite = 1,  // the file is created or emptied on Open, written on Close
  };

  MemoryFile() = default;
  ~MemoryFile() { Close(); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  // Opens `file` for writing.
  bool Create(const File& file) { return Open(file, Mode::kWrite); }
  // False, with the last error set, when the file cannot be opened or read.
  bool Open(const File& file, Mode mode);
  // Grows the contents by `bytes` zero bytes (write mode only).
  bool Extend(std::size_t bytes);
  // Writes the contents (write mode) and closes; false when writing failed.
  bool Close();

  bool IsOpen() const { return open_; }
  char* GetData() { return data_.data(); }
  const char* GetData() const { return data_.data(); }
  std::size_t GetSize() const { return data_.size(); }

 private:
  std::vector<char> data_;
  int fd_ = -1;
  bool open_ = false;
};

}  // namespace WytGuiBase

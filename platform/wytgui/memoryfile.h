// A whole file in memory: read at once, or written from memory on Close.
// A written file appears whole or not at all (replacement.h): until Close it
// lives under a name of its own beside the target, which it then replaces.
#pragma once

#include "wytgui/file.h"
#include "wytgui/replacement.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace WytGuiBase {

class MemoryFile {
 public:
  enum class Mode {
    kRead = 0,   // the whole file is read on Open
    kWrite = 1,  // the file replaces the target on Close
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
  // Writes the contents (write mode) and closes; false when writing failed,
  // and then the target is as it was before Open.
  bool Close();
  // Closes without writing: the target stays as it was.
  void Discard();

  bool IsOpen() const { return open_; }
  char* GetData() { return data_.data(); }
  const char* GetData() const { return data_.data(); }
  std::size_t GetSize() const { return data_.size(); }

 private:
  std::vector<char> data_;
  std::unique_ptr<FileReplacement> replacement_;
  bool open_ = false;
};

}  // namespace WytGuiBase

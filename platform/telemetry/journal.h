// The file the recorder appends its lines to.
#pragma once

#include <string>

namespace ApmRecorder {

class Journal {
 public:
  // The journal of the process, opened on first use and never closed.
  static const Journal& Get();

  // False when no file is configured or it could not be opened.
  bool IsOpen() const { return fd_ >= 0; }

  // Appends `line` and a line feed with one write(2) on a descriptor opened
  // with O_APPEND, so the lines of concurrent threads never interleave.
  void Append(std::string line) const;

 private:
  explicit Journal(int fd) : fd_(fd) {}

  int fd_;
};

}  // namespace ApmRecorder

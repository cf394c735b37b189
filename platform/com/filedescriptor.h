// File descriptors: one held for a scope, and reads and writes that go on
// after interruptions and short transfers. Failures leave errno set.
#pragma once

#include "com/hresult.h"

#include <cstddef>

// Owns one file descriptor, or none (a negative number), and closes it when
// the scope ends.
class ScopedFd {
 public:
  explicit ScopedFd(int fd) : fd_(fd) {}
  ScopedFd(const ScopedFd&) = delete;
  ScopedFd& operator=(const ScopedFd&) = delete;
  ~ScopedFd();

  int Get() const { return fd_; }
  bool IsValid() const { return fd_ >= 0; }
  // Closes now and reports what the close said (a write-back may fail
  // there) through HResultFromErrno. The scope then owns none.
  HRESULT Close();

 private:
  int fd_;
};

// Writes every byte; false on failure.
bool WriteAll(int fd, const char* data, std::size_t size);
// Reads up to `size` bytes, fewer only at the end of the file; -1 on error.
long ReadFull(int fd, char* data, std::size_t size);

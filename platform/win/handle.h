// Handles of waitable objects (events, threads) and the waits on them.
#pragma once

#include "com/types.h"

#include <utility>

using HANDLE = void*;

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_ABANDONED = 0x80;
constexpr DWORD WAIT_TIMEOUT = 0x102;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

// WAIT_OBJECT_0 when the object is signalled within `milliseconds`
// (INFINITE: no limit), WAIT_TIMEOUT when not, WAIT_FAILED for a null handle
// or a failed wait (the thread's last error says why).
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);

// Destroys the object. No other thread may wait on it any longer; a running
// thread goes on without its handle.
BOOL CloseHandle(HANDLE handle);

// Owns one handle.
class ScopedHandle {
 public:
  ScopedHandle() = default;
  explicit ScopedHandle(HANDLE handle) : handle_(handle) {}
  ScopedHandle(ScopedHandle&& other) noexcept : handle_(other.Detach()) {}
  ScopedHandle& operator=(ScopedHandle&& other) noexcept {
    Reset(other.Detach());
    return *this;
  }
  ~ScopedHandle() { Reset(); }

  HANDLE Get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  HANDLE Detach() { return std::exchange(handle_, nullptr); }
  void Reset(HANDLE handle = nullptr) {
    if (HANDLE old = std::exchange(handle_, handle)) CloseHandle(old);
  }

 private:
  HANDLE handle_ = nullptr;
};

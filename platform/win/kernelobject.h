// Inside the win layer: what a HANDLE points to.
#pragma once

#include "win/handle.h"

#include <chrono>
#include <optional>

namespace win {

class KernelObject {
 public:
  virtual ~KernelObject() = default;
  // One of WAIT_OBJECT_0, WAIT_TIMEOUT, WAIT_FAILED.
  virtual DWORD Wait(DWORD milliseconds) = 0;

  HANDLE ToHandle() { return this; }
  static KernelObject* FromHandle(HANDLE handle) { return static_cast<KernelObject*>(handle); }
};

// The end of a wait of `milliseconds`; none for INFINITE.
inline std::optional<std::chrono::steady_clock::time_point> DeadlineAfter(DWORD milliseconds) {
  if (milliseconds == INFINITE) return std::nullopt;
  return std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
}

}  // namespace win

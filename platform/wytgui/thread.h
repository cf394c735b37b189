// Threads with a body of their own: derive, implement Run and Start.
#pragma once

#include "com/types.h"
#include "win/handle.h"

#include <cstddef>
#include <string>

namespace WytGuiBase {

class Thread {
 public:
  // `name` is what tools show (cut to 15 bytes); `stack_size` 0 takes the
  // system default.
  explicit Thread(std::string name, std::size_t stack_size = 0);
  // Waits for a started thread to end. Owners should Wait first: the
  // derived part is already gone when this runs.
  virtual ~Thread();
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // Starts Run on a new thread; false when that failed or it was started
  // already. With `self_deleting`, the object (made with new) deletes itself
  // once Run returns, and must not be touched after Start succeeded.
  bool Start(bool self_deleting = false);
  // WAIT_OBJECT_0 once the thread ended, WAIT_TIMEOUT, or WAIT_FAILED when it
  // was not started.
  DWORD Wait(DWORD milliseconds = INFINITE);

  const std::string& GetName() const { return name_; }

 protected:
  virtual void Run() = 0;

 private:
  static DWORD Main(void* self);

  const std::string name_;
  const std::size_t stack_size_;
  bool self_deleting_ = false;
  ScopedHandle handle_;
};

}  // namespace WytGuiBase

/*
 * Runs an object's Run on a named system thread: Start passes the object to Main, which calls Run
 * and then deletes the object if asked to.
 */
#include "wytgui/thread.h"

#include "win/system.h"
#include "win/thread.h"

namespace WytGuiBase {

Thread::Thread(std::string name, std::size_t stack_size)
    : name_(std::move(name)), stack_size_(stack_size) {}

Thread::~Thread() {
  // A self-deleting object has no stored handle, so its destructor, which runs on the thread
  // itself, does not wait for its own end.
  if (handle_) Wait();
}

bool Thread::Start(bool self_deleting) {
  if (handle_) return false;
  self_deleting_ = self_deleting;
  ScopedHandle handle(CreateNamedThread(name_, stack_size_, Main, this));
  if (!handle) return false;
  // A self-deleting body may be gone already: only the local handle is left.
  if (!self_deleting) handle_ = std::move(handle);
  return true;
}

DWORD Thread::Wait(DWORD milliseconds) {
  if (!handle_) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  return WaitForSingleObject(handle_.Get(), milliseconds);
}

DWORD Thread::Main(void* raw) {
  auto* self = static_cast<Thread*>(raw);
  bool self_deleting = self->self_deleting_;
  self->Run();
  if (self_deleting) delete self;
  return 0;
}

}  // namespace WytGuiBase

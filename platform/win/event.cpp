/*
 * Implements events as a flag guarded by a mutex, with a condition variable for the waiters. The
 * Set and Reset functions turn the handle back into an EventObject first, while waits arrive
 * through the virtual Wait. The flag holds no count: two sets with no wait between them release
 * one waiter of an automatic event.
 */
#include "win/event.h"

#include "win/kernelobject.h"
#include "win/system.h"

#include <condition_variable>
#include <mutex>
#include <new>

namespace {

class EventObject final : public win::KernelObject {
 public:
  EventObject(bool manual_reset, bool signalled)
      : manual_reset_(manual_reset), signalled_(signalled) {}

  void Set() {
    std::lock_guard lock(mutex_);
    signalled_ = true;
    if (manual_reset_) {
      // The flag stays set, so every waiter can proceed; an automatic event has a signal for one
      // only.
      changed_.notify_all();
    } else {
      changed_.notify_one();
    }
  }

  void Reset() {
    std::lock_guard lock(mutex_);
    signalled_ = false;
  }

  DWORD Wait(DWORD milliseconds) override {
    std::unique_lock lock(mutex_);
    auto signalled = [this] { return signalled_; };
    // A fixed deadline keeps spurious wakeups from extending the wait. Without one the wait has no
    // limit.
    if (auto deadline = win::DeadlineAfter(milliseconds)) {
      if (!changed_.wait_until(lock, *deadline, signalled)) return WAIT_TIMEOUT;
    } else {
      changed_.wait(lock, signalled);
    }
    // Cleared under the lock that saw it set, so no second waiter can take the same signal.
    if (!manual_reset_) signalled_ = false;
    return WAIT_OBJECT_0;
  }

 private:
  const bool manual_reset_;
  bool signalled_;
  std::mutex mutex_;
  std::condition_variable changed_;
};

EventObject* EventOf(HANDLE handle) {
  auto* event =
      handle ? dynamic_cast<EventObject*>(win::KernelObject::FromHandle(handle)) : nullptr;
  if (event == nullptr) SetLastError(ERROR_INVALID_HANDLE);
  return event;
}

}  // namespace

HANDLE CreateEventW(void*, BOOL manual_reset, BOOL initial_state, const WCHAR* name) {
  if (name != nullptr) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  auto* event = new (std::nothrow) EventObject(manual_reset != FALSE, initial_state != FALSE);
  if (event == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return event->ToHandle();
}

BOOL SetEvent(HANDLE handle) {
  EventObject* event = EventOf(handle);
  if (event == nullptr) return FALSE;
  event->Set();
  return TRUE;
}

BOOL ResetEvent(HANDLE handle) {
  EventObject* event = EventOf(handle);
  if (event == nullptr) return FALSE;
  event->Reset();
  return TRUE;
}

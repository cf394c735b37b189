#include "win/thread.h"

#include "win/kernelobject.h"
#include "win/system.h"

#include <limits.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>
#include <new>

namespace {

struct StartRecord {
  std::string name;
  ThreadProc proc;
  void* argument;
};

void* ThreadMain(void* raw) {
  std::unique_ptr<StartRecord> start(static_cast<StartRecord*>(raw));
  pthread_setname_np(pthread_self(), start->name.c_str());
  DWORD code = start->proc(start->argument);
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(code));
}

timespec MonotonicDeadline(DWORD milliseconds) {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  long long nanoseconds = now.tv_nsec + static_cast<long long>(milliseconds % 1000) * 1000000;
  return {now.tv_sec + milliseconds / 1000 + nanoseconds / 1000000000,
          static_cast<long>(nanoseconds % 1000000000)};
}

// A thread's handle. The thread is joined by the first waiter; waiters that
// come meanwhile wait for that join to end.
class ThreadObject final : public win::KernelObject {
 public:
  explicit ThreadObject(pthread_t thread) : thread_(thread) {}

  ~ThreadObject() override {
    if (!joined_) pthread_detach(thread_);
  }

  DWORD Wait(DWORD milliseconds) override {
    auto deadline = win::DeadlineAfter(milliseconds);
    std::unique_lock lock(mutex_);
    while (joining_) {
      if (!deadline) {
        changed_.wait(lock);
      } else if (changed_.wait_until(lock, *deadline) == std::cv_status::timeout) {
        return joined_ ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
      }
    }
    if (joined_) return WAIT_OBJECT_0;
    joining_ = true;
    lock.unlock();
    int rc = Join(milliseconds);
    lock.lock();
    joining_ = false;
    joined_ = rc == 0;
    changed_.notify_all();
    if (rc == 0) return WAIT_OBJECT_0;
    if (rc == ETIMEDOUT) return WAIT_TIMEOUT;
    SetLastErrorFromErrno(rc);
    return WAIT_FAILED;
  }

 private:
  int Join(DWORD milliseconds) {
    if (milliseconds == INFINITE) return pthread_join(thread_, nullptr);
    timespec deadline = MonotonicDeadline(milliseconds);
    return pthread_clockjoin_np(thread_, nullptr, CLOCK_MONOTONIC, &deadline);
  }

  const pthread_t thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool joining_ = false;
  bool joined_ = false;
};

std::size_t StackSizeFor(std::size_t requested) {
  std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  std::size_t size = std::max(requested, static_cast<std::size_t>(PTHREAD_STACK_MIN));
  return (size + page - 1) / page * page;
}

}  // namespace

std::string CutThreadName(std::string_view name) {
  if (name.size() <= kMaxThreadNameLength) return std::string(name);
  std::size_t length = kMaxThreadNameLength;
  while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) --length;
  return std::string(name.substr(0, length));
}

HANDLE CreateNamedThread(std::string_view name, std::size_t stack_size, ThreadProc proc,
                         void* argument) {
  auto start = std::unique_ptr<StartRecord>(new (std::nothrow)
                                                StartRecord{CutThreadName(name), proc, argument});
  if (!start) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  int rc = stack_size ? pthread_attr_setstacksize(&attributes, StackSizeFor(stack_size)) : 0;
  pthread_t thread;
  if (rc == 0) rc = pthread_create(&thread, &attributes, ThreadMain, start.get());
  pthread_attr_destroy(&attributes);
  if (rc != 0) {
    SetLastErrorFromErrno(rc);
    return nullptr;
  }
  start.release();
  auto* object = new (std::nothrow) ThreadObject(thread);
  if (object == nullptr) {
    pthread_detach(thread);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return object->ToHandle();
}

DWORD GetCurrentThreadId() {
  static thread_local const DWORD id = static_cast<DWORD>(gettid());
  return id;
}

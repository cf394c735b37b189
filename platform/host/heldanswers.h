// HeldAnswers: answers that go out later without a thread waiting for them.
// A connection whose answer is held is parked (the HTTP library suspends it)
// and released when its time comes, by a watcher thread of its own. The
// host holds the refusals of sign-ins from an address that failed lately, so
// that a client trying passwords gets one answer per wait and no more.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

class HeldAnswers {
 public:
  using Clock = std::chrono::steady_clock;

  // `release` is called on the watcher thread for each held connection when
  // its time comes, and for all that are left on Stop.
  explicit HeldAnswers(std::function<void(void* connection)> release);
  // Stops, releasing the connections still held.
  ~HeldAnswers();
  HeldAnswers(const HeldAnswers&) = delete;
  HeldAnswers& operator=(const HeldAnswers&) = delete;

  // Holds `connection` until `until`; false once stopped, when the caller
  // releases it itself.
  bool Hold(void* connection, Clock::time_point until);
  // Releases every held connection now and holds none from then on.
  void Stop();

 private:
  void Watch();

  const std::function<void(void*)> release_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::multimap<Clock::time_point, void*> held_;  // under mutex_
  bool stopping_ = false;                         // under mutex_
  std::thread watcher_;
};

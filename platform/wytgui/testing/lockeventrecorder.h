// Test double of the lock telemetry: installed for its lifetime, it records
// every lock event and lets a test contend for a lock without sleeping.
#pragma once

#include "wytgui/locktelemetry.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

class LockEventRecorder : public WytGuiBase::LockEventSink {
 public:
  struct Event {
    int kind;  // 1 wait, 2 acquired
    std::vector<std::string> texts;
    std::optional<std::uint64_t> hold_ms;  // timed locks' kind 2
    friend bool operator==(const Event&, const Event&) = default;
  };

  LockEventRecorder() { WytGuiBase::SetLockEventSink(this); }
  ~LockEventRecorder() override { WytGuiBase::ClearLockEventSink(this); }

  void ReportLockWait(std::string_view lock_name, std::string_view site) override {
    Add({1, {std::string(lock_name), std::string(site)}, std::nullopt});
  }
  void ReportLockAcquired(std::string_view lock_name, std::string_view site) override {
    Add({2, {std::string(lock_name), std::string(site)}, std::nullopt});
  }
  void ReportLockAcquired(std::string_view lock_name, std::string_view site,
                          std::string_view holder_site, std::uint64_t hold_ms) override {
    Add({2, {std::string(lock_name), std::string(site), std::string(holder_site)}, hold_ms});
  }

  // Blocks until at least `count` events were recorded.
  void WaitForEvents(std::size_t count) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return events_.size() >= count; });
  }

  // Calls `hold`, which enters a lock and calls the function it gets while
  // it holds it; that function starts `wait` on a second thread, which must
  // block on the lock, and returns once the wait was reported. Returns when
  // the second thread has ended.
  template <typename Hold, typename Wait>
  void Contend(Hold hold, Wait wait) {
    const std::size_t before = GetEvents().size();
    std::thread waiter;
    hold([&] {
      waiter = std::thread(wait);
      WaitForEvents(before + 1);
    });
    waiter.join();
  }

  std::vector<Event> GetEvents() {
    std::lock_guard lock(mutex_);
    return events_;
  }

 private:
  void Add(Event event) {
    {
      std::lock_guard lock(mutex_);
      events_.push_back(std::move(event));
    }
    changed_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Event> events_;
};

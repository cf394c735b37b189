// Sweeper: a thread that runs a task every period until it is destroyed;
// the stores drop their expired entries with it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class Sweeper {
 public:
  Sweeper(std::chrono::milliseconds period, std::function<void()> task);
  // Waits for a running task to end.
  ~Sweeper();
  Sweeper(const Sweeper&) = delete;
  Sweeper& operator=(const Sweeper&) = delete;

 private:
  void Run();

  const std::chrono::milliseconds period_;
  const std::function<void()> task_;
  std::mutex mutex_;
  std::condition_variable stop_signal_;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once the rest is set
};

/*
 * Runs the task on a thread of its own, waiting one period before each run, until the destructor
 * sets the flag, wakes the thread and joins it.
 */
#include "statesvc/sweeper.h"

Sweeper::Sweeper(std::chrono::milliseconds period, std::function<void()> task)
    : period_(period), task_(std::move(task)), thread_([this] { Run(); }) {}

Sweeper::~Sweeper() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stop_signal_.notify_one();
  thread_.join();
}

void Sweeper::Run() {
  std::unique_lock lock(mutex_);
  while (!stop_signal_.wait_for(lock, period_, [this] { return stopping_; })) {
    // Released during the task, so the destructor can set the flag meanwhile.
    lock.unlock();
    task_();
    lock.lock();
  }
}

/*
 * Keeps held connections in a map ordered by due time, from which one watcher thread takes and
 * releases them.
 */
#include "host/heldanswers.h"

#include <vector>

HeldAnswers::HeldAnswers(std::function<void(void*)> release) : release_(std::move(release)) {
  watcher_ = std::thread([this] { Watch(); });
}

HeldAnswers::~HeldAnswers() { Stop(); }

bool HeldAnswers::Hold(void* connection, Clock::time_point until) {
  {
    const std::lock_guard lock(mutex_);
    // Checked under the lock that Stop takes, so an accepted connection is in the map before the
    // watcher's last pass.
    if (stopping_) return false;
    held_.emplace(until, connection);
  }
  wake_.notify_one();
  return true;
}

// Must not run inside `release`, since the watcher would then join itself.
void HeldAnswers::Stop() {
  {
    const std::lock_guard lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
  }
  wake_.notify_one();
  watcher_.join();
}

void HeldAnswers::Watch() {
  std::unique_lock lock(mutex_);
  while (true) {
    if (!stopping_ && held_.empty()) {
      wake_.wait(lock);
    } else if (!stopping_) {
      wake_.wait_until(lock, held_.begin()->first);
    }
    std::vector<void*> due;
    // While stopping, every deadline counts as past, so this pass empties the map.
    const Clock::time_point now = stopping_ ? Clock::time_point::max() : Clock::now();
    while (!held_.empty() && held_.begin()->first <= now) {
      due.push_back(held_.begin()->second);
      held_.erase(held_.begin());
    }
    const bool done = stopping_;
    // Unlocked so that `release` may call Hold.
    lock.unlock();
    for (void* connection : due) release_(connection);
    if (done) return;
    lock.lock();
  }
}

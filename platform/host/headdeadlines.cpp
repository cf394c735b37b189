/*
 * Limits how long a connection may keep the host waiting, by shutting down its socket when its
 * deadline passes. Start enters a connection, Await sets a new deadline, Arrived lifts it and
 * Forget removes the entry, while a watcher thread looks for overdue entries at every tick. One
 * mutex guards the entries, the count of shut ones and the stop flag.
 */
#include "host/headdeadlines.h"

#include <sys/socket.h>

#include <algorithm>

using namespace std::chrono_literals;

HeadDeadlines::HeadDeadlines(Clock::duration limit, std::size_t crowded)
    // A deadline is met within a quarter of the limit, and at most a second.
    : limit_(limit), tick_(std::clamp<Clock::duration>(limit / 4, 10ms, 1s)), crowded_(crowded) {
  watcher_ = std::thread([this] { Watch(); });
}

HeadDeadlines::~HeadDeadlines() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // The mutex is free again by now; Watch needs it to leave its wait, and join would hang
  // otherwise.
  wake_.notify_all();
  watcher_.join();
}

void HeadDeadlines::Start(const void* connection, int fd) {
  if (fd < 0) return;
  const std::lock_guard lock(mutex_);
  entries_[connection] = Entry{fd, Clock::now() + limit_};
  // Shut entries stay in the map until Forget, so they are taken off the count.
  if (entries_.size() - shut_ > crowded_) MakeRoom(connection);
}

void HeadDeadlines::Await(const void* connection) {
  SetDeadline(connection, Clock::now() + limit_);
}

void HeadDeadlines::Arrived(const void* connection) { SetDeadline(connection, kNone); }

void HeadDeadlines::SetDeadline(const void* connection, Clock::time_point deadline) {
  const std::lock_guard lock(mutex_);
  // A connection unknown here is closed already: its socket is no longer its own.
  const auto found = entries_.find(connection);
  if (found != entries_.end() && !found->second.shut) found->second.deadline = deadline;
}

// Call this before the socket is closed: its number may be reused, and Watch would then shut down
// a stranger.
void HeadDeadlines::Forget(const void* connection) {
  const std::lock_guard lock(mutex_);
  const auto found = entries_.find(connection);
  if (found == entries_.end()) return;
  if (found->second.shut) --shut_;
  entries_.erase(found);
}

void HeadDeadlines::ShutDown(Entry& entry) {
  shutdown(entry.fd, SHUT_RDWR);
  entry.deadline = kNone;
  entry.shut = true;
  ++shut_;
}

void HeadDeadlines::MakeRoom(const void* newcomer) {
  Entry* earliest = nullptr;
  for (auto& [connection, entry] : entries_) {
    if (connection == newcomer || entry.deadline == kNone) continue;
    if (!earliest || entry.deadline < earliest->deadline) earliest = &entry;
  }
  // If no other connection has a deadline, none is shut and the crowd stays above its bound.
  if (earliest) ShutDown(*earliest);
}

void HeadDeadlines::Watch() {
  std::unique_lock lock(mutex_);
  while (!wake_.wait_for(lock, tick_, [this] { return stopping_; })) {
    const Clock::time_point now = Clock::now();
    for (auto& [connection, entry] : entries_) {
      if (entry.deadline <= now) ShutDown(entry);
    }
  }
}

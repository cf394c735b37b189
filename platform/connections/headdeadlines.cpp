#include "connections/headdeadlines.h"

#include <sys/socket.h>

#include <algorithm>

using namespace std::chrono_literals;

static_assert(std::atomic<HeadDeadlines::Clock::time_point>::is_always_lock_free);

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
  wake_.notify_all();
  watcher_.join();
}

HeadDeadlines::Handle HeadDeadlines::Start(int fd) {
  if (fd < 0) return nullptr;
  auto entry = std::make_unique<Entry>(fd, Clock::now() + limit_);
  Entry* const handle = entry.get();
  const std::lock_guard lock(mutex_);
  entries_.emplace(handle, std::move(entry));
  if (entries_.size() - shut_ > crowded_) MakeRoom(handle);
  return handle;
}

// A deadline set after a shut-down is never acted on: the watcher and
// MakeRoom pass over entries shut down.
void HeadDeadlines::Await(Handle connection) {
  if (connection) connection->deadline.store(Clock::now() + limit_, std::memory_order_relaxed);
}

void HeadDeadlines::Arrived(Handle connection) {
  if (connection) connection->deadline.store(kNone, std::memory_order_relaxed);
}

void HeadDeadlines::Forget(Handle connection) {
  if (!connection) return;
  const std::lock_guard lock(mutex_);
  if (connection->shut) --shut_;
  entries_.erase(connection);
}

void HeadDeadlines::ShutDown(Entry& entry) {
  shutdown(entry.fd, SHUT_RDWR);
  entry.shut = true;
  ++shut_;
}

void HeadDeadlines::MakeRoom(const Entry* newcomer) {
  Entry* earliest = nullptr;
  Clock::time_point earliest_deadline = kNone;
  for (auto& [key, entry] : entries_) {
    if (key == newcomer || entry->shut) continue;
    const Clock::time_point deadline = entry->deadline.load(std::memory_order_relaxed);
    if (deadline < earliest_deadline) {
      earliest = entry.get();
      earliest_deadline = deadline;
    }
  }
  if (earliest) ShutDown(*earliest);
}

void HeadDeadlines::Watch() {
  std::unique_lock lock(mutex_);
  while (!wake_.wait_for(lock, tick_, [this] { return stopping_; })) {
    const Clock::time_point now = Clock::now();
    for (auto& [key, entry] : entries_) {
      if (!entry->shut && entry->deadline.load(std::memory_order_relaxed) <= now) ShutDown(*entry);
    }
  }
}

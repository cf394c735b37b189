// HeadDeadlines: closes connections that take too long to send a request
// head. A connection has `limit` from its start, and again from the end of
// each request, to send a whole head; the time runs however the client
// trickles its bytes, so that idle and slow connections cannot hold the
// host's connection slots. When more than `crowded` connections are open, a
// new one also closes the waiting connection with the least time left:
// idle connections then make room at once instead of the new one queuing
// behind them. Sockets are shut down, and the HTTP library then closes them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <unordered_map>

class HeadDeadlines {
 public:
  using Clock = std::chrono::steady_clock;

  HeadDeadlines(Clock::duration limit, std::size_t crowded);
  // Stops the watcher.
  ~HeadDeadlines();
  HeadDeadlines(const HeadDeadlines&) = delete;
  HeadDeadlines& operator=(const HeadDeadlines&) = delete;

  // `connection` (any key) on socket `fd` is new and waits for its head.
  void Start(const void* connection, int fd);
  // Its last request ended: it waits for the next head.
  void Await(const void* connection);
  // Its head arrived.
  void Arrived(const void* connection);
  // It is closed. Must come before its socket is, so that the socket is
  // never shut down once it may be another connection's.
  void Forget(const void* connection);

 private:
  static constexpr Clock::time_point kNone = Clock::time_point::max();

  struct Entry {
    int fd = -1;
    Clock::time_point deadline = kNone;  // kNone: not waiting for a head
    bool shut = false;
  };

  void SetDeadline(const void* connection, Clock::time_point deadline);
  void ShutDown(Entry& entry);          // under mutex_
  void MakeRoom(const void* newcomer);  // under mutex_
  void Watch();

  const Clock::duration limit_;
  const Clock::duration tick_;
  const std::size_t crowded_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::unordered_map<const void*, Entry> entries_;  // under mutex_
  std::size_t shut_ = 0;                            // entries shut down, under mutex_
  bool stopping_ = false;                           // under mutex_
  std::thread watcher_;
};

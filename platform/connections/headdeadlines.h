// HeadDeadlines: closes connections that take too long to send a request
// head. A connection has `limit` from its start, and again from the end of
// each request, to send a whole head; the time runs however the client
// trickles its bytes, so that idle and slow connections cannot hold the
// host's connection slots. When more than `crowded` connections are open, a
// new one also closes the waiting connection with the least time left:
// idle connections then make room at once instead of the new one queuing
// behind them. Sockets are shut down, and the HTTP library then closes them.
//
// A connection is known by the handle Start gives it, good until Forget:
// the calls of each request (Arrived, Await) take no lock shared with the
// other connections.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

class HeadDeadlines {
  struct Entry;

 public:
  using Clock = std::chrono::steady_clock;
  using Handle = Entry*;

  HeadDeadlines(Clock::duration limit, std::size_t crowded);
  // Stops the watcher.
  ~HeadDeadlines();
  HeadDeadlines(const HeadDeadlines&) = delete;
  HeadDeadlines& operator=(const HeadDeadlines&) = delete;

  // A new connection on socket `fd`, waiting for its head; null (which the
  // other calls ignore) when `fd` is no socket.
  Handle Start(int fd);
  // Its last request ended: it waits for the next head.
  void Await(Handle connection);
  // Its head arrived.
  void Arrived(Handle connection);
  // It is closed. Must come before its socket is, so that the socket is
  // never shut down once it may be another connection's.
  void Forget(Handle connection);

 private:
  static constexpr Clock::time_point kNone = Clock::time_point::max();

  // Written by its connection's thread; its own cache line, so that the
  // connections' threads never share one.
  struct alignas(64) Entry {
    Entry(int socket, Clock::time_point first) : fd(socket), deadline(first) {}
    const int fd;
    std::atomic<Clock::time_point> deadline;  // kNone: not waiting for a head
    bool shut = false;                        // under mutex_
  };

  void ShutDown(Entry& entry);           // under mutex_
  void MakeRoom(const Entry* newcomer);  // under mutex_
  void Watch();

  const Clock::duration limit_;
  const Clock::duration tick_;
  const std::size_t crowded_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::unordered_map<const Entry*, std::unique_ptr<Entry>> entries_;  // under mutex_
  std::size_t shut_ = 0;   // entries shut down, under mutex_
  bool stopping_ = false;  // under mutex_
  std::thread watcher_;
};

// A shared mutex for data that every request thread reads many times and
// few threads write: a reader locks one of several stripes (each thread has
// its own), so that readers on different threads do not contend for one
// cache line; a writer locks every stripe. It meets the standard SharedMutex
// requirements that std::shared_lock and std::unique_lock use; a shared
// lock is released by the thread that took it. Internal to the kernel.
#pragma once

#include "com/threadstripe.h"

#include <array>
#include <cstddef>
#include <shared_mutex>

namespace JuxLib {

class ReadMostlyMutex {
 public:
  ReadMostlyMutex() = default;
  ReadMostlyMutex(const ReadMostlyMutex&) = delete;
  ReadMostlyMutex& operator=(const ReadMostlyMutex&) = delete;

  void lock();
  void unlock();
  void lock_shared() { ThisThreadsStripe().lock_shared(); }
  void unlock_shared() { ThisThreadsStripe().unlock_shared(); }

  // A shared lock that keeps the stripe it took: releasing it does not ask
  // for the thread's stripe again.
  class SharedLock {
   public:
    explicit SharedLock(ReadMostlyMutex& mutex) : stripe_(mutex.ThisThreadsStripe()) {
      stripe_.lock_shared();
    }
    ~SharedLock() { stripe_.unlock_shared(); }
    SharedLock(const SharedLock&) = delete;
    SharedLock& operator=(const SharedLock&) = delete;

   private:
    std::shared_mutex& stripe_;
  };

 private:
  static constexpr std::size_t kStripes = 16;
  struct alignas(64) Stripe {
    std::shared_mutex mutex;
  };

  std::shared_mutex& ThisThreadsStripe() { return stripes_[ThreadStripe(kStripes)].mutex; }

  std::array<Stripe, kStripes> stripes_;
};

}  // namespace JuxLib

// DerivationPool: password checks on threads of their own. A check derives
// a key from the password (hundreds of milliseconds by design); run on the
// request threads, a flood of sign-in attempts would hold every one of them.
// Here at most `threads` checks run and `queue_limit` wait; an attempt
// beyond that is refused at once rather than kept waiting.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class DerivationPool {
 public:
  // Whether `password` gives `hash`; called on the pool's threads.
  using Check = std::function<bool(std::string_view password, std::string_view hash)>;
  enum class Result { kMatch, kMismatch, kBusy };

  DerivationPool(Check check, unsigned threads, std::size_t queue_limit);
  // Waits for the checks in progress.
  ~DerivationPool();
  DerivationPool(const DerivationPool&) = delete;
  DerivationPool& operator=(const DerivationPool&) = delete;

  // Checks on a pool thread and waits for the outcome; kBusy at once when
  // the pool is full.
  Result Verify(std::string_view password, std::string_view hash);

 private:
  struct Job;

  void Work();

  const Check check_;
  const std::size_t capacity_;  // running and waiting together
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job*> waiting_;  // under mutex_
  std::size_t admitted_ = 0;  // under mutex_
  bool stopping_ = false;     // under mutex_
  std::vector<std::thread> threads_;
};

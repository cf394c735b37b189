/*
 * Runs password checks on a fixed set of threads. Verify queues a job that lives on its own stack
 * and sleeps until a worker has filled in the outcome; one mutex guards the queue, the count and
 * the outcomes.
 */
#include "host/derivationpool.h"

#include <openssl/crypto.h>

struct DerivationPool::Job {
  Job(std::string_view password_text, std::string_view hash_text)
      : password(password_text), hash(hash_text) {}

  std::string password;
  // A view is enough here, as the caller stays blocked in Verify until the job is done.
  std::string_view hash;
  bool done = false;
  bool match = false;
  std::condition_variable finished;

  ~Job() { OPENSSL_cleanse(password.data(), password.size()); }
};

DerivationPool::DerivationPool(Check check, unsigned threads, std::size_t queue_limit)
    : check_(std::move(check)), capacity_(threads + queue_limit) {
  threads_.reserve(threads);
  for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

DerivationPool::~DerivationPool() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

DerivationPool::Result DerivationPool::Verify(std::string_view password, std::string_view hash) {
  Job job(password, hash);
  std::unique_lock lock(mutex_);
  if (admitted_ >= capacity_ || threads_.empty()) return Result::kBusy;
  ++admitted_;
  waiting_.push_back(&job);
  wake_.notify_one();
  job.finished.wait(lock, [&] { return job.done; });
  --admitted_;
  return job.match ? Result::kMatch : Result::kMismatch;
}

void DerivationPool::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    // Jobs still queued at the stop are finished first, so their callers get an answer.
    if (waiting_.empty()) return;  // stopping, nothing left
    Job* job = waiting_.front();
    waiting_.pop_front();
    // The slow check runs unlocked, so other callers can queue or be refused meanwhile.
    lock.unlock();
    bool match = false;
    try {
      match = check_(job->password, job->hash);
    } catch (...) {
      match = false;
    }
    lock.lock();
    job->match = match;
    job->done = true;
    // Notified under the lock: the waiter cannot return and destroy the job before this call is
    // over.
    job->finished.notify_one();
  }
}

// The process-wide pool of worker threads that runs background jobs. Jobs
// wait on a stack: the job queued last runs first. A job runs as the user
// who queued it, in a restored copy of the transaction that was current
// then (asyncjobcommand.h), and ends its status (asyncjobstatus.h).
//
// The setting ASYNCJOBPROCESSORTHREADS (decimal, default 8) gives the number
// of workers; 0 or a text that is no decimal number gives none, and a pool
// without workers refuses every job. ShutdownLibrary stops the pool: the
// workers end after their current job and the jobs still queued fail with
// E_ABORT, waking their waiters.
#pragma once

#include "com/hresult.h"
#include "com/syserror.h"
#include "com/unknown.h"
#include "h/contract/asyncjob.h"
#include "state/asyncjobcommand.h"
#include "win/handle.h"
#include "wytgui/namedcritsec.h"
#include "wytgui/thread.h"

#include <atomic>
#include <cstdint>
#include <forward_list>
#include <memory>

// What a pool without workers answers to a job.
inline constexpr HRESULT kErrNoJobWorkers = HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED);

class AsyncJobPool {
 public:
  // Starts `workers` threads named "zIrk Async Job Thread".
  explicit AsyncJobPool(std::uint32_t workers);
  // Stops a pool that was not stopped (traced: its workers must not outlive
  // the library).
  ~AsyncJobPool();
  AsyncJobPool(const AsyncJobPool&) = delete;
  AsyncJobPool& operator=(const AsyncJobPool&) = delete;

  // Queues `job`: an IAJob, or else a kernel expression (IJuxExpression).
  // `status` (may be null) as AsyncJobCommand::Create gives it; a status
  // handed out for a refused job is signalled failed with the refusal.
  // S_OK; E_INVALIDARG for a null job or one offering neither interface;
  // E_ABORT once the pool stopped; kErrNoJobWorkers; E_OUTOFMEMORY.
  [[nodiscard]] HRESULT Put(IUnknown* job, IAJobStatus** status);

  // Stops the pool: waits for every worker to end, then fails the queued
  // jobs with E_ABORT. True when every worker ended; a second call does
  // nothing and answers true.
  bool Terminate();

  // The workers it started.
  std::uint32_t GetWorkerCount() const { return started_workers_; }
  bool IsStopping() const { return stopping_.load(std::memory_order_acquire); }

 private:
  class Worker;

  // The worker loop: waits for a job, runs it, until the pool stops.
  void RunWorker();
  std::unique_ptr<AsyncJobCommand> Take();

  WytGuiBase::NamedCriticalSection lock_{"AsyncJobPool"};
  std::uint32_t started_workers_ = 0;
  // Written only while the pool is built and by Terminate.
  std::forward_list<std::unique_ptr<Worker>> workers_;
  // Under lock_; the head runs next.
  std::forward_list<std::unique_ptr<AsyncJobCommand>> jobs_;
  // Signalled while jobs wait or the pool stops.
  ScopedHandle event_;
  // Set once, under lock_.
  std::atomic<bool> stopping_{false};
};

// The workers ASYNCJOBPROCESSORTHREADS asks for.
std::uint32_t GetAsyncJobWorkerCount();

// The process's pool, created on first use: without workers when
// `no_threads` is set on that first call.
AsyncJobPool& GetAsyncJobPool(bool no_threads);

// Queues `job` on the process's pool (AsyncJobPool::Put).
[[nodiscard]] HRESULT PutAsyncJob(IUnknown* job, IAJobStatus** status);

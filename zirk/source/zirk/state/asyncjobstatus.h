// The status of one or more background jobs: the event their waiter blocks
// on and the outcome of the jobs. A job queued from inside a running job
// shares the running job's status, so a status counts the jobs that still
// have to finish before it is signalled.
#pragma once

#include "com/comobject.h"
#include "h/contract/asyncjob.h"
#include "h/juxvalue.h"
#include "telemetry/apm.h"
#include "win/handle.h"

#include <atomic>

class AsyncJobStatus : public ComObjectRoot, public IAJobStatus {
 public:
  using Interfaces = ComInterfaces<IAJobStatus>;

  // One pending job, not signalled, not failed.
  AsyncJobStatus();

  // Blocks until the status is signalled. A failed status sets its error
  // (ErrJobFailed when the failure left no error object) on the kernel with
  // its message and answers the error's code; else S_OK.
  [[nodiscard]] HRESULT Wait() override;

  // One more job shares the status.
  void AddPending();
  // A job of the status ended with `result`, on the thread that ran it: a
  // failure is recorded with the thread's kernel error and text. The last
  // pending job signals the status.
  void Finish(HRESULT result);
  // A job of the status will never run: the status fails with the system's
  // text of `result` and no error object, and is signalled at once.
  void Refuse(HRESULT result);

  // Whether the status was signalled (tests and traces; waiters use Wait).
  bool IsDone() const;

 private:
  void Fail(const JuxLib::CJuxValue& message, const JuxLib::CJuxValue& error);
  void Signal();

  std::atomic<LONG> pending_{1};
  ScopedHandle done_;
  // Written by the thread that ends a job before it signals, read by the
  // waiter after the signal; under the object lock, as jobs sharing the
  // status may fail at once (the last failure wins).
  bool failed_ = false;
  JuxLib::CJuxValue message_;
  JuxLib::CJuxValue error_;
  ApmSyncMark sync_mark_{};
};

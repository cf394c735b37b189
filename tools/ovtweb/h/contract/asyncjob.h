// The interfaces of background jobs: a job object the engine's job pool runs
// on a worker thread, and the status through which the queuing side waits
// for it and learns its outcome.
#pragma once

#include "com/unknown.h"

// A job object. The pool calls Execute once, on a worker thread, as the user
// who queued it and in a restored copy of that user's transaction.
struct IAJob : IUnknown {
  static constexpr IID kIid = MakeGuid("F7D0BC67-9828-4972-B338-1917DC924DA7");

  [[nodiscard]] virtual HRESULT Execute() = 0;

 protected:
  ~IAJob() = default;
};

// The outcome of one or more queued jobs.
struct IAJobStatus : IUnknown {
  // Blocks until every job of the status has finished (or was failed by the
  // pool's stop); a failed job's error is then set on the kernel with its
  // message, and its code answered.
  [[nodiscard]] virtual HRESULT Wait() = 0;

 protected:
  ~IAJobStatus() = default;
};

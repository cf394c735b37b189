// The background-job record of a thread: the job that a worker of the job
// pool runs. One per thread, in the first of the engine's thread slots.
#pragma once

#include "com/types.h"
#include "h/threadslot.h"

class AsyncJobCommand;

struct AsyncJobThreadRecord {
  explicit AsyncJobThreadRecord(DWORD creator) : creator_thread(creator) {}

  const DWORD creator_thread;
  AsyncJobCommand* current_job = nullptr;  // not owned; null when none
};

using AsyncJobThreadSlot = ThreadSlot<AsyncJobThreadRecord>;

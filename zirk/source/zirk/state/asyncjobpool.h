// The process-wide pool of worker threads that runs background jobs.
#pragma once

#include "com/hresult.h"
#include "com/unknown.h"
#include "h/asyncjob.h"

// Queues `job` (an IAJob, or a kernel expression) on the pool, starting the
// pool on first use. With `status` given it receives the job's status (a
// reference of the caller's own), or null when the job shares the status of
// the running job that queued it. S_OK; E_INVALIDARG for a null or unusable
// job; E_ABORT once the pool has stopped; E_OUTOFMEMORY.
HRESULT PutAsyncJob(IUnknown* job, IAJobStatus** status);

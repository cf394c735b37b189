/*
 * Counts the jobs that share a status and wakes the waiter when the last one ends. Finish records
 * a failure first and lowers the count afterwards; Refuse signals without looking at the count.
 * Wait then raises the stored failure as a kernel error on the waiter's own thread.
 */
#include "state/asyncjobstatus.h"

#include "h/apmloader.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/result.h"
#include "win/event.h"
#include "win/system.h"
#include "wytgui/debugabort.h"

// The event is reset by hand, so it stays set once signalled: later waits and IsDone see it too.
AsyncJobStatus::AsyncJobStatus() : done_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

HRESULT AsyncJobStatus::Wait() {
  const DWORD waited = WaitForSingleObject(done_.Get(), INFINITE);
  Apm::APMSetSyncMark(&sync_mark_);
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
    const DWORD code = waited == WAIT_TIMEOUT ? ERROR_TIMEOUT : GetLastError();
    // HRESULT_FROM_WIN32(0) would be S_OK, so a failed wait without an error code becomes E_FAIL.
    return code != 0 ? HRESULT_FROM_WIN32(code) : E_FAIL;
  }
  auto lock = LockObject();
  if (!failed_) return S_OK;
  JuxLib::CJuxObject error = JuxLib::CJuxObject::FromValue(error_);
  if (!JuxLib::HasValue(error)) error = *JuxRef_ErrJobFailed();
  JuxLib::CJuxRuntime::BootStatic();
  return JuxLib::CJuxRuntime::SetError(error, JuxLib::CJuxString::GetChars(message_));
}

void AsyncJobStatus::AddPending() { pending_.fetch_add(1, std::memory_order_relaxed); }

void AsyncJobStatus::Finish(HRESULT result) {
  if (FAILED(result)) {
    Fail(JuxLib::CJuxResult::GetResultString(result), JuxLib::CJuxResult::GetError(result));
  }
  // fetch_sub answers the count before the subtraction: with two jobs, the first gets 2 and
  // leaves, the second gets 1 and signals.
  if (pending_.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  Apm::APMGetSyncMark(&sync_mark_);
  Signal();
}

void AsyncJobStatus::Refuse(HRESULT result) {
  Fail(JuxLib::CJuxString::FromCStr(WytGuiBase::GetErrorMessage(result).c_str()),
       JuxLib::CJuxValue());
  Signal();
}

bool AsyncJobStatus::IsDone() const { return WaitForSingleObject(done_.Get(), 0) == WAIT_OBJECT_0; }

void AsyncJobStatus::Fail(const JuxLib::CJuxValue& message, const JuxLib::CJuxValue& error) {
  auto lock = LockObject();
  failed_ = true;
  message_ = message;
  error_ = error;
}

void AsyncJobStatus::Signal() { SetEvent(done_.Get()); }

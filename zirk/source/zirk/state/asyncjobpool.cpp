#include "state/asyncjobpool.h"

#include "h/csguard.h"
#include "h/droppedresult.h"
#include "h/lazystatic.h"
#include "juxlib/expressionobject.h"
#include "state/countsetting.h"
#include "win/event.h"
#include "wytgui/trace.h"

#include <iterator>
#include <new>
#include <utility>

class AsyncJobPool::Worker final : public WytGuiBase::Thread {
 public:
  explicit Worker(AsyncJobPool& pool) : Thread("zIrk Async Job Thread"), pool_(pool) {}
  ~Worker() override { Wait(); }

 protected:
  void Run() override { pool_.RunWorker(); }

 private:
  AsyncJobPool& pool_;
};

AsyncJobPool::AsyncJobPool(std::uint32_t workers)
    : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  for (std::uint32_t i = 0; i < workers; ++i) {
    auto worker = std::unique_ptr<Worker>(new (std::nothrow) Worker(*this));
    if (worker && worker->Start()) workers_.push_front(std::move(worker));
  }
  started_workers_ = static_cast<std::uint32_t>(std::distance(workers_.begin(), workers_.end()));
}

AsyncJobPool::~AsyncJobPool() {
  if (!workers_.empty()) {
    WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 16, "etctp", "%s: %s", "AsyncJobPool::dtor",
                          "m_threads.IsEmpty()");
  }
  Terminate();
}

HRESULT AsyncJobPool::Put(IUnknown* job, IAJobStatus** status) {
  if (status != nullptr) *status = nullptr;
  if (job == nullptr) return E_INVALIDARG;
  ComPtr<IAJob> runnable;
  ComPtr<JuxLib::IJuxExpression> expression;
  if (FAILED(job->QueryInterface(IAJob::kIid, runnable.PutVoid())) &&
      FAILED(job->QueryInterface(JuxLib::IJuxExpression::kIid, expression.PutVoid()))) {
    return E_INVALIDARG;
  }
  // Nothing would ever run it; a stopped pool answers E_ABORT below.
  if (started_workers_ == 0 && !IsStopping()) return kErrNoJobWorkers;
  std::unique_ptr<AsyncJobCommand> command =
      AsyncJobCommand::Create(std::move(runnable), std::move(expression), status);
  if (!command) return E_OUTOFMEMORY;
  auto guard = CriticalSectionGuard::Enter(lock_, "Put");
  if (IsStopping()) {
    command->Refuse(E_ABORT);
    return E_ABORT;
  }
  jobs_.push_front(std::move(command));
  SetEvent(event_.Get());
  return S_OK;
}

bool AsyncJobPool::Terminate() {
  {
    auto guard = CriticalSectionGuard::Enter(lock_, "Terminate");
    if (IsStopping()) return true;
    stopping_.store(true, std::memory_order_release);
    SetEvent(event_.Get());
  }
  bool clean = true;
  while (!workers_.empty()) {
    std::unique_ptr<Worker> worker = std::move(workers_.front());
    workers_.pop_front();
    const DWORD waited = worker->Wait(INFINITE);
    // A worker that cannot be waited for is left alive.
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
      static_cast<void>(worker.release());
      clean = false;
    }
  }
  auto guard = CriticalSectionGuard::Enter(lock_, "Terminate");
  for (const std::unique_ptr<AsyncJobCommand>& command : jobs_) command->Refuse(E_ABORT);
  jobs_.clear();
  return clean;
}

void AsyncJobPool::RunWorker() {
  // The stop is seen only before a wait, so a worker woken by it may still
  // run one queued job.
  while (!IsStopping()) {
    WaitForSingleObject(event_.Get(), INFINITE);
    if (std::unique_ptr<AsyncJobCommand> command = Take()) {
      // The job's status holds its result for whoever waits on it.
      DropResult("running a background job", command->Execute());
    }
  }
}

std::unique_ptr<AsyncJobCommand> AsyncJobPool::Take() {
  auto guard = CriticalSectionGuard::Enter(lock_, "Get");
  std::unique_ptr<AsyncJobCommand> command;
  if (!jobs_.empty()) {
    command = std::move(jobs_.front());
    jobs_.pop_front();
  }
  if (jobs_.empty() && !IsStopping()) ResetEvent(event_.Get());
  return command;
}

std::uint32_t GetAsyncJobWorkerCount() { return ReadCountSetting("ASYNCJOBPROCESSORTHREADS", "8"); }

AsyncJobPool& GetAsyncJobPool(bool no_threads) {
  return LazyStatic(OVTZIRK_LOCK_SITE("GetAsyncJobPool"), [no_threads] {
    return AsyncJobPool(no_threads ? 0 : GetAsyncJobWorkerCount());
  });
}

HRESULT PutAsyncJob(IUnknown* job, IAJobStatus** status) {
  return GetAsyncJobPool(false).Put(job, status);
}

// One queued background job: what it runs (an IAJob, or else a kernel
// expression), the user who queued it and the backup of the transaction
// that was current then, its status, and the queuing thread's telemetry
// context.
#pragma once

#include "com/comptr.h"
#include "h/contract/asyncjob.h"
#include "h/juxvalue.h"
#include "juxlib/expressionobject.h"
#include "juxlib/transaction.h"
#include "state/asyncjobstatus.h"
#include "telemetry/apm.h"

#include <cstdint>
#include <memory>

class AsyncJobCommand {
 public:
  // The job of `job` (or, when null, of `expression`) as the calling thread
  // queues it. With `status` given: inside a running job that has a status,
  // the new job shares it and *status stays null; otherwise *status gets a
  // new status with a reference of the caller's own. Null when out of
  // memory.
  static std::unique_ptr<AsyncJobCommand> Create(ComPtr<IAJob> job,
                                                 ComPtr<JuxLib::IJuxExpression> expression,
                                                 IAJobStatus** status);

  // Runs the job on the calling worker thread: logged in as the queuing
  // user, in a restored copy of the queuing transaction (the thread's
  // transaction while the job runs). Ends the job's status; the job's result.
  [[nodiscard]] HRESULT Execute();

  // The status never comes: the job is dropped unrun with `result`.
  void Refuse(HRESULT result);

  AsyncJobStatus* GetStatus() const { return status_.Get(); }

 private:
  AsyncJobCommand(ComPtr<IAJob> job, ComPtr<JuxLib::IJuxExpression> expression);

  // Logs in, restores the backup into `transaction` and runs the job.
  [[nodiscard]] HRESULT Run(JuxLib::CJuxTransaction& transaction);
  [[nodiscard]] HRESULT RunJob(const JuxLib::CJuxTransaction& transaction);

  JuxLib::CJuxObject user_;
  // Only when the queuing transaction held changes.
  bool has_backup_ = false;
  JuxLib::CJuxValue transaction_backup_;
  const ComPtr<IAJob> job_;
  const ComPtr<JuxLib::IJuxExpression> expression_;
  ComPtr<AsyncJobStatus> status_;
  ApmContext telemetry_context_{};
  std::uint32_t telemetry_application_ = 0;
};

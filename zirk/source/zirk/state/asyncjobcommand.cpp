#include "state/asyncjobcommand.h"

#include "h/apmloader.h"
#include "h/asyncjobthreadrecord.h"
#include "juxlib/expression.h"
#include "juxlib/juxruntime.h"
#include "juxlib/transaction.h"
#include "wytgui/trace.h"

#include <new>
#include <utility>

AsyncJobCommand::AsyncJobCommand(ComPtr<IAJob> job, ComPtr<JuxLib::IJuxExpression> expression)
    : job_(std::move(job)), expression_(std::move(expression)) {}

std::unique_ptr<AsyncJobCommand> AsyncJobCommand::Create(ComPtr<IAJob> job,
                                                         ComPtr<JuxLib::IJuxExpression> expression,
                                                         IAJobStatus** status) {
  std::unique_ptr<AsyncJobCommand> command(
      new (std::nothrow) AsyncJobCommand(std::move(job), std::move(expression)));
  if (!command) return nullptr;
  JuxLib::CJuxRuntime::BootStatic();
  command->user_ = JuxLib::CJuxRuntime::GetCurrentUser();
  // A transaction without changes has nothing to restore: the job starts
  // from the committed state as the queuing side sees it.
  const JuxLib::CJuxTransaction transaction = JuxLib::CJuxRuntime::GetThreadTransaction();
  command->has_backup_ = !transaction.IsNull() && transaction.IsModified();
  if (command->has_backup_) command->transaction_backup_ = transaction.Backup();
  if (status != nullptr) {
    AsyncJobCommand* running = AsyncJobThreadSlot::Get()->current_job;
    if (running != nullptr && running->status_) {
      command->status_ = running->status_;
      command->status_->AddPending();
    } else {
      command->status_ = ComPtr<AsyncJobStatus>(ComObject<AsyncJobStatus>::Create().Get());
      if (!command->status_) return nullptr;
      *status = ComPtr<IAJobStatus>(command->status_.Get()).Detach();
    }
  }
  if (Apm::APMGetContext(&command->telemetry_context_) != 0) {
    command->telemetry_application_ = Apm::APMGetCurrentApplication();
  }
  return command;
}

HRESULT AsyncJobCommand::Execute() {
  if (telemetry_application_ != 0) {
    Apm::APMAttachContext(telemetry_application_, &telemetry_context_);
  }
  JuxLib::CJuxRuntime::BootStatic();
  JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  ThreadRecord<AsyncJobThreadRecord> record = AsyncJobThreadSlot::Get();
  if (record->current_job != nullptr) {
    WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 4, "etctp",
                          "AsyncJobCommand::Execute: unexpected state");
  }
  record->current_job = this;
  const HRESULT result = Run(transaction);
  record->current_job = nullptr;
  if (status_) status_->Finish(result);
  if (telemetry_application_ != 0) Apm::APMReleaseContext();
  return result;
}

void AsyncJobCommand::Refuse(HRESULT result) {
  if (status_) status_->Refuse(result);
}

HRESULT AsyncJobCommand::Run(JuxLib::CJuxTransaction& transaction) {
  HRESULT result = JuxLib::CJuxRuntime::Login();
  if (SUCCEEDED(result)) result = JuxLib::CJuxRuntime::Login(user_);
  if (SUCCEEDED(result) && has_backup_) result = transaction.Restore(transaction_backup_);
  if (FAILED(result)) return result;
  // The job's transaction is the thread's while it runs.
  const JuxLib::CJuxTransaction previous = JuxLib::CJuxRuntime::GetThreadTransaction();
  JuxLib::CJuxRuntime::SetThreadTransaction(transaction);
  result = RunJob(transaction);
  JuxLib::CJuxRuntime::SetThreadTransaction(previous);
  return result;
}

HRESULT AsyncJobCommand::RunJob(const JuxLib::CJuxTransaction& transaction) {
  if (job_) return job_->Execute();
  const JuxLib::CJuxExpression expression = JuxLib::ExpressionFromInterface(expression_.Get());
  if (FAILED(expression.GetStatus())) return expression.GetStatus();
  return JuxLib::Evaluate(expression, transaction, JuxLib::CJuxValue(), JuxLib::CJuxValue(), 0,
                          JuxLib::CJuxValue(), JuxLib::CJuxValue())
      .GetResult();
}

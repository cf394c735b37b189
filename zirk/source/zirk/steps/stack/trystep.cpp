// The TRY and TRANSACTION steps: their protected steps run, and a failure
// among them runs their catch steps with the failure in the scope's
// "sys_errornumber", "sys_errorstring" and "sys_errorobject", which are
// emptied (with "sys_errorcaption") once the catch steps succeed.
// TRANSACTION runs its protected steps in a transaction scope of their own,
// committed when they end and rolled back when they fail. The end of the
// application (JUX.1.1.1.465) is caught only with the catch-all flag. The
// index path records at the step's depth which list runs: 0 protected, 1
// catch.
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/result.h"
#include "request/appcontrol.h"
#include "steps/flow/controlflowframe.h"
#include "steps/scopes/transactionscope.h"

#include <fmt/format.h>

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

constexpr std::int64_t kProtectedSteps = 0;
constexpr std::int64_t kCatchSteps = 1;

// A failure of the protected steps, described before anything else can
// replace the thread's kernel error.
struct Failure {
  explicit Failure(HRESULT code)
      : code(code),
        text(JuxLib::CJuxResult::GetResultString(code)),
        error(JuxLib::CJuxResult::GetError(code)) {}

  HRESULT code;
  CJuxValue text;
  CJuxValue error;
};

HRESULT SetCatchVariables(const CJuxValue& scope, const Failure& failure) {
  JuxLib::CJuxDictionary variables = JuxLib::CJuxDictionary::FromValue(scope);
  const struct {
    const char* name;
    CJuxValue value;
  } entries[] = {{"sys_errornumber", JuxLib::CJuxInteger::FromInt64(failure.code)},
                 {"sys_errorstring", failure.text},
                 {"sys_errorobject", failure.error}};
  for (const auto& entry : entries) {
    const HRESULT set =
        variables.SetEntry(entry.name, JuxLib::CJuxValueArray::FromValues(&entry.value, 1));
    if (FAILED(set)) return set;
  }
  return S_OK;
}

HRESULT ClearCatchVariables(const CJuxValue& scope) {
  JuxLib::CJuxDictionary variables = JuxLib::CJuxDictionary::FromValue(scope);
  HRESULT result = S_OK;
  for (const char* name :
       {"sys_errornumber", "sys_errorstring", "sys_errorobject", "sys_errorcaption"}) {
    result = variables.SetEntry(name, JuxLib::CJuxValueArray());
  }
  return result;
}

// Ends the scope of a TRANSACTION's protected steps, which answered
// `result`: rolled back after a failure (closed in a clone), left open while
// the application waits for the user (unless the request rolls back on
// detach), else committed, whose result is the answer.
HRESULT EndTransactionScope(EngineStack& frame, HRESULT result, const CJuxValue& continuation) {
  const JuxLib::CJuxDictionary global = JuxLib::CJuxDictionary::FromValue(frame.global_dictionary);
  const bool trace = frame.IsStepTrace();
  if (FAILED(result)) {
    DropResult(
        "rolling back the failed protected steps",
        AbortTransactionScope(frame.transaction, global, trace, !frame.transaction.IsClone()));
    return result;
  }
  if (continuation.ToInteger() == kLeaveDetach) {
    const CZIRKControl* main = frame.control != nullptr ? frame.control->GetControl() : nullptr;
    if (main != nullptr && main->IsDetachAbort()) {
      return AbortTransactionScope(frame.transaction, global, trace, false);
    }
    return result;
  }
  return CommitTransactionScope(frame.transaction, global, trace, frame.control, true);
}

// Runs the catch steps of `step` for `failure`.
HRESULT CatchFailure(EngineStack& frame, const CJuxObject& step, CJuxValue& path,
                     const Failure& failure, CJuxValue& continuation) {
  if (const HRESULT recorded = SetPathIndex(path, frame.path_depth, kCatchSteps);
      FAILED(recorded)) {
    return recorded;
  }
  const CJuxValue steps = ObjectGetAggregateList_catchsteps(step, frame.transaction);
  if (const HRESULT set = SetCatchVariables(frame.scope_dictionary, failure); FAILED(set)) {
    return set;
  }
  const HRESULT caught = frame.ProcessSteps(steps, path, frame.scope_dictionary,
                                            JuxLib::CJuxEnum::FromInt64(kStepExecute), continuation,
                                            frame.path_depth + 1);
  if (FAILED(caught)) return caught;
  return ClearCatchVariables(frame.scope_dictionary);
}

// The list a resumed TRY runs again, named by the path's entry.
StepOutcome ResumedList(const EngineStack& frame, std::int64_t& list) {
  if (const StepOutcome resumed = ResumedIndex(frame, "try", list); FAILED(resumed.result)) {
    return resumed;
  }
  if (list < kProtectedSteps || list > kCatchSteps) {
    return AttachIndexInvalid("try",
                              fmt::format("index {}, count 0", static_cast<std::uint32_t>(list)));
  }
  return {};
}

// A try block started anew: the protected steps recorded and, for a
// TRANSACTION, its scope opened.
HRESULT StartProtectedSteps(EngineStack& frame, TryMode mode, CJuxValue& path) {
  const HRESULT recorded = SetPathIndex(path, frame.path_depth, kProtectedSteps);
  if (FAILED(recorded) || mode != TryMode::kTransaction) return recorded;
  return OpenTransactionScope(frame.transaction, frame.IsStepTrace(), false);
}

}  // namespace

HRESULT EngineStack::ProcessTryStep(const CJuxObject& step, TryMode mode, CJuxValue& continuation) {
  return RunControlFlowStep<kEventProcessTryStep>(*this, step, "TRY", continuation, [&] {
    CJuxValue path = index_path;
    std::int64_t list = kProtectedSteps;
    if (enter_kind.ToInteger() == kStepAttach) {
      if (const StepOutcome resumed = ResumedList(*this, list); FAILED(resumed.result)) {
        return resumed;
      }
    } else if (const HRESULT started = StartProtectedSteps(*this, mode, path); FAILED(started)) {
      return StepOutcome{started};
    }
    const CJuxValue steps = list == kProtectedSteps
                                ? ObjectGetAggregateList_steps(step, transaction)
                                : ObjectGetAggregateList_catchsteps(step, transaction);
    HRESULT result =
        ProcessSteps(steps, path, scope_dictionary, enter_kind, continuation, path_depth + 1);
    const Failure failure(result);
    if (mode == TryMode::kTransaction && list == kProtectedSteps) {
      result = EndTransactionScope(*this, result, continuation);
    }
    if (SUCCEEDED(result) || list == kCatchSteps) return StepOutcome{result};
    const Failure& caught = FAILED(failure.code) ? failure : Failure(result);
    if (!ObjectGetBoolean_catchall(step, transaction).ToBoolean() &&
        caught.error == *JuxRef_ErrEndOfApplication()) {
      return StepOutcome{mode == TryMode::kTransaction ? S_OK : result};
    }
    return StepOutcome{CatchFailure(*this, step, path, caught, continuation)};
  });
}

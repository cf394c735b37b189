#include "entry/usecases/stepusecases.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "steps/clientactions/stepcallobject.h"
#include "steps/stack/stepexecutors.h"
#include "steps/state/stepcallcontext.h"

#include <string>

using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

namespace {

// What a handler gets: the rebuilt frame, the step object, parameter 9 and
// the continuation to read and write.
struct StepCall {
  EngineStack& frame;
  const CJuxMethod& method;
  const CJuxObject& step;
  const CJuxValue& entry;
  CJuxValue& continuation;

  std::string StepText() const {
    return AggregateGetString_steptext(JuxLib::CJuxAggregate::FromValue(entry)).GetChars();
  }
};

// Runs `handler` on the frame the parameters describe. A class step writes
// its continuation back into parameter 8 when it succeeds.
template <class Handler>
HRESULT RunStep(CJuxObject* step, CJuxTransaction* transaction, CJuxMethod* method, bool class_step,
                Handler handler) {
  if (step == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  CJuxValue continuation = JuxLib::GetParameterValue(*method, 8);
  const CJuxValue entry = JuxLib::GetParameterValue(*method, 9);
  HRESULT result = S_OK;
  {
    StepCallContext context;
    // Without a request object the step runs on a frame without an adapter.
    DropResult("binding the step's request control",
               InitStepCallContext(context, *transaction, *method));
    result = handler(StepCall{GetStepEngineStack(context), *method, *step, entry, continuation});
  }
  if (class_step && SUCCEEDED(result)) {
    JuxLib::SetParameterValue(*method, 8, CJuxObject(), continuation);
  }
  return result;
}

// A class step whose handler takes the step and the continuation.
HRESULT RunObjectStep(CJuxObject* step, CJuxTransaction* transaction, CJuxMethod* method,
                      HRESULT (EngineStack::*handler)(const CJuxObject&, CJuxValue&)) {
  return RunStep(step, transaction, method, true, [handler](const StepCall& call) {
    return (call.frame.*handler)(call.step, call.continuation);
  });
}

// A step method that runs its step text as one of the simple steps.
HRESULT RunTextStep(CJuxObject* step, CJuxTransaction* transaction, CJuxMethod* method,
                    HRESULT (*executor)(EngineStack&, const CJuxValue&)) {
  return RunStep(step, transaction, method, false, [executor](const StepCall& call) {
    return executor(call.frame, JuxLib::CJuxString::FromCStr(call.StepText().c_str()));
  });
}

}  // namespace

OVT_EXPORT HRESULT OVTZIRKProcessApplicationStep(CJuxObject* step, CJuxTransaction* transaction,
                                                 CJuxMethod* method) {
  return RunStep(step, transaction, method, true, [](const StepCall& call) {
    return call.frame.ProcessApplicationStep(call.step, call.StepText().c_str(), CJuxValue(),
                                             call.continuation);
  });
}

OVT_EXPORT HRESULT OVTZIRKProcessApplicationActionStep(CJuxObject* step,
                                                       CJuxTransaction* transaction,
                                                       CJuxMethod* method) {
  return RunStep(step, transaction, method, true, [](const StepCall& call) {
    return call.frame.ProcessApplicationAction(call.step, call.entry, call.continuation);
  });
}

OVT_EXPORT HRESULT OVTZIRKProcessApplicationViewStep(CJuxObject* step, CJuxTransaction* transaction,
                                                     CJuxMethod* method) {
  return RunObjectStep(step, transaction, method, &EngineStack::ProcessApplicationView);
}

OVT_EXPORT HRESULT OVTZIRKProcessIf(CJuxObject* step, CJuxTransaction* transaction,
                                    CJuxMethod* method) {
  return RunObjectStep(step, transaction, method, &EngineStack::ProcessIfStep);
}

OVT_EXPORT HRESULT OVTZIRKProcessWhile(CJuxObject* step, CJuxTransaction* transaction,
                                       CJuxMethod* method) {
  return RunObjectStep(step, transaction, method, &EngineStack::ProcessWhileStep);
}

OVT_EXPORT HRESULT OVTZIRKProcessTry(CJuxObject* step, CJuxTransaction* transaction,
                                     CJuxMethod* method) {
  return RunStep(step, transaction, method, true, [](const StepCall& call) {
    return call.frame.ProcessTryStep(call.step, TryMode::kTry, call.continuation);
  });
}

OVT_EXPORT HRESULT OVTZIRKProcessTransaction(CJuxObject* step, CJuxTransaction* transaction,
                                             CJuxMethod* method) {
  return RunStep(step, transaction, method, true, [](const StepCall& call) {
    return call.frame.ProcessTryStep(call.step, TryMode::kTransaction, call.continuation);
  });
}

OVT_EXPORT HRESULT OVTZIRKCallAppStep(CJuxObject* step, CJuxTransaction* transaction,
                                      CJuxMethod* method) {
  return RunStep(step, transaction, method, true, [](const StepCall& call) {
    return call.frame.ProcessAppStep(call.step, call.StepText().c_str(), CJuxValue(), CJuxValue(),
                                     call.continuation);
  });
}

OVT_EXPORT HRESULT OVTZIRKProcessObjectStep(CJuxObject* step, CJuxTransaction* transaction,
                                            CJuxMethod* method) {
  return RunStep(step, transaction, method, true,
                 [](const StepCall& call) { return call.frame.ProcessObjectStep(call.step); });
}

OVT_EXPORT HRESULT OVTZIRKProcessScriptStep(CJuxObject* step, CJuxTransaction* transaction,
                                            CJuxMethod* method) {
  return RunStep(step, transaction, method, false, [](const StepCall& call) {
    return call.frame.ProcessScript(call.step, StepCallObject::Wrap(call.method), call.method);
  });
}

// The step methods that run their step text as one of the simple steps.
#define OVT_TEXT_STEP_USE_CASE(name, executor)                                                  \
  OVT_EXPORT HRESULT name(CJuxObject* step, CJuxTransaction* transaction, CJuxMethod* method) { \
    return RunTextStep(step, transaction, method, executor);                                    \
  }

OVT_TEXT_STEP_USE_CASE(OVTZIRKCallStep, ProcessDoCallStep)
OVT_TEXT_STEP_USE_CASE(OVTZIRKSetParameterStep, ProcessParameterStep)
OVT_TEXT_STEP_USE_CASE(OVTZIRKSetAttributeStep, ProcessAttributeStep)
OVT_TEXT_STEP_USE_CASE(OVTZIRKQueryStep, ProcessQueryStep)
OVT_TEXT_STEP_USE_CASE(OVTZIRKCommitStep, ProcessCommitStep)
OVT_TEXT_STEP_USE_CASE(OVTZIRKRaiseStep, ProcessRaiseStep)

#undef OVT_TEXT_STEP_USE_CASE

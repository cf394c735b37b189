// The two steps that are kernel methods of their step objects: a script
// step hands the step call to its script, and an object that cannot run as
// a step fails.
#include "h/engineerror.h"
#include "h/engineevents.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/method.h"
#include "steps/flow/controlflowframe.h"
#include "steps/stack/engstack.h"

#include <fmt/format.h>

#include <string>

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

// Positions count from 1 and belong to two different methods: 2 is a parameter of the script's
// method, 8 one of the step method call that led here.
constexpr std::uint32_t kStepCallParameter = 2;
constexpr std::uint32_t kContinuationParameter = 8;

}  // namespace

// Finds the script's step method, passes it the step call as an interface and calls it. The
// continuation is not set here: the trace reads it from `call` after the script has run.
HRESULT EngineStack::ProcessScript(const CJuxObject& script, const CJuxValue& step_call,
                                   const JuxLib::CJuxMethod& call) {
  TimedEvent timed = TimeEngineOperation<kEventProcessScript>();
  timed.BeginObjects({script.GetID()});
  TraceEnterStep("SCRIPT", script);
  // Link and current step last until this method returns, so both are in place while the script
  // runs.
  const StepObjectLink link(*this, script);
  const CurrentStep current(*this, script);
  JuxLib::CJuxMethod method = JuxLib::GetMethod(script, transaction, *JuxRef_ScriptStepMethod());
  // A lookup can give no implementation and still carry a success status; E_POINTER keeps that
  // from passing as a step that ran.
  if (method.GetImp() == nullptr) {
    return FAILED(method.GetStatus()) ? method.GetStatus() : E_POINTER;
  }
  HRESULT result = JuxLib::SetParameter(method, kStepCallParameter, *JuxRef_Interface(), step_call);
  if (SUCCEEDED(result)) result = JuxLib::CallMethod(script, transaction, method);
  TraceLeaveStep(result, JuxLib::GetParameterValue(call, kContinuationParameter));
  return result;
}

HRESULT EngineStack::ProcessObjectStep(const CJuxObject& step) {
  // Built even without a trace, because the error text below needs it too.
  const std::string description = fmt::format(
      "{} \"{}\" (reference = \"{}\", objaddress = \"{}\")",
      step.GetClass().GetName(transaction).GetChars(), step.GetName(transaction).GetChars(),
      step.GetReference().GetChars(), step.GetAddress().GetChars());
  if (IsStepTrace()) {
    TraceEnter(enter_kind, scope_dictionary, transaction, index_path, path_depth, "OBJECT",
               description.c_str());
  }
  return ReportEngineErrorText(
      fmt::format("do not know how to process object {}", description).c_str());
}

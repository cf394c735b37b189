// The WHILE step: its body runs as long as its condition holds. The body's
// steps take the step's own depth in the index path. Every round counts as
// a step of the request, so that the step limit ends a loop that runs no
// step of its own.
#include "h/juxrefs.h"
#include "steps/flow/controlflowframe.h"
#include "steps/state/stepbookkeeping.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

StepOutcome Loop(EngineStack& frame, const CJuxObject& step, const CJuxAggregate& loop,
                 const CJuxValue& body, CJuxValue& continuation) {
  JseParser parser = ConditionParser(frame);
  const CJuxValue execute = JuxLib::CJuxEnum::FromInt64(kStepExecute);
  for (;;) {
    if (const HRESULT counted = CountStep(frame.GetControl(), frame.global_dictionary);
        FAILED(counted)) {
      return {counted};
    }
    bool holds = false;
    if (const HRESULT evaluated = EvaluateStepCondition(parser, step, loop, holds);
        FAILED(evaluated) || !holds) {
      return {evaluated};
    }
    const HRESULT ran = frame.ProcessSteps(body, frame.index_path, frame.scope_dictionary, execute,
                                           continuation, frame.path_depth);
    if (FAILED(ran) || EndsEnclosingSteps(continuation)) return {ran};
  }
}

}  // namespace

HRESULT EngineStack::ProcessWhileStep(const CJuxObject& step, CJuxValue& continuation) {
  return RunControlFlowStep<kEventProcessWhileStep>(*this, step, "WHILE", continuation, [&] {
    const CJuxAggregate loop = ObjectGetAggregate_loopdefinition(step, transaction);
    const CJuxValue body = AggregateGetAggregateList_steps(loop);
    if (enter_kind.ToInteger() == kStepAttach) {
      const HRESULT resumed =
          ProcessSteps(body, index_path, scope_dictionary, JuxLib::CJuxEnum::FromInt64(kStepAttach),
                       continuation, path_depth);
      if (FAILED(resumed) || EndsEnclosingSteps(continuation)) return StepOutcome{resumed};
    }
    return Loop(*this, step, loop, body, continuation);
  });
}

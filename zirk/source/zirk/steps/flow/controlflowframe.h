// The frame every control-flow handler runs its work in: the handler's
// timed telemetry event with the step's id, the step trace's enter line,
// the frame's current step while the work runs, and after it the step-error
// trace of a failure or the leave line of a success. A failure of an attach
// index check is answered at once, without either.
#pragma once

#include "h/enginetelemetry.h"
#include "h/juxvalue.h"
#include "language/jse/jseparser.h"
#include "steps/stack/engstack.h"
#include "steps/stack/stepexecutors.h"

#include <cstdint>
#include <string>

// Holds `step` as the frame's current step while it lives.
class CurrentStep {
 public:
  CurrentStep(EngineStack& frame, const JuxLib::CJuxObject& step) : frame_(frame) {
    frame_.current_step = step;
  }
  ~CurrentStep() { frame_.current_step = JuxLib::CJuxObject(); }
  CurrentStep(const CurrentStep&) = delete;
  CurrentStep& operator=(const CurrentStep&) = delete;

 private:
  EngineStack& frame_;
};

// What the work of a handler answers: its result, and whether it is the
// failure of an attach index check, which is not traced.
struct StepOutcome {
  HRESULT result = S_OK;
  bool index_failure = false;
};

// Runs `work` (StepOutcome()) as the control-flow step `step` of `frame`,
// traced as `kindWord`; the outcome's result is the answer.
template <EngineEvent kEvent, class Work>
[[nodiscard]] HRESULT RunControlFlowStep(EngineStack& frame, const JuxLib::CJuxObject& step,
                                         const char* kind_word, JuxLib::CJuxValue& continuation,
                                         Work&& work) {
  TimedEvent timed = TimeEngineOperation<kEvent>();
  if (timed.Wanted()) timed.BeginObjects({step.GetID()});
  frame.TraceEnterStep(kind_word, step);
  const CurrentStep current(frame, step);
  const StepOutcome outcome = work();
  if (outcome.index_failure) return outcome.result;
  TraceStepError(outcome.result);
  frame.TraceLeaveStep(outcome.result, continuation);
  return outcome.result;
}

// The step-language parser of IF and WHILE conditions: over the frame's
// scope dictionary, with the global dictionary as its root; it lends the
// frame's values, which stay while the step runs.
JseParser ConditionParser(const EngineStack& frame);

// The condition of `definition`, an IF branch or a WHILE loop (its condition
// text and arguments), with `step` as the object (EvaluateConditionText).
[[nodiscard]] HRESULT EvaluateStepCondition(JseParser& parser, const JuxLib::CJuxObject& step,
                                            const JuxLib::CJuxAggregate& definition, bool& holds);

// Whether a list reader answered the kernel's refusal instead of a list.
bool IsRefusedList(const JuxLib::CJuxValue& list);

// The failure of an attach index check: the engine error "attach <step>
// step index is invalid: <detail>".
StepOutcome AttachIndexInvalid(const char* step, const std::string& detail);

// The index the frame's path holds at the frame's depth; without one, the
// attach index failure "pathdepth %lu, count %u" of `step`.
StepOutcome ResumedIndex(const EngineStack& frame, const char* step, std::int64_t& index);

// The continuation ends every enclosing step: detach or stop.
bool EndsEnclosingSteps(const JuxLib::CJuxValue& continuation);

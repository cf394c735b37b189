// The IF step: the steps of its first branch whose condition holds, else its
// else steps. The index path records at the step's depth which list runs (0
// the else steps, n branch n), so that a resumed IF runs the same list again
// without evaluating a condition.
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "steps/flow/controlflowframe.h"

#include <fmt/format.h>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

// The list an IF runs: its position n (0 the else steps) and its steps.
struct IfChoice {
  std::int64_t n = 0;
  CJuxValue steps;
};

CJuxAggregate Branch(const CJuxValue& branches, std::int64_t n) {
  return CJuxAggregate::FromValue(JuxLib::CJuxValueArray::GetData(branches)[n - 1]);
}

// The first branch whose condition evaluates to true; a condition that
// fails counts as false.
IfChoice ChooseBranch(const EngineStack& frame, const CJuxObject& step, const CJuxValue& branches) {
  JseParser parser = ConditionParser(frame);
  const std::uint32_t count = branches.GetValueCount();
  for (std::uint32_t i = 0; i < count; ++i) {
    const CJuxAggregate branch = Branch(branches, i + 1);
    bool holds = false;
    const HRESULT evaluated = EvaluateStepCondition(parser, step, branch, holds);
    if (SUCCEEDED(evaluated) && holds)
      return IfChoice{i + 1, AggregateGetAggregateList_steps(branch)};
  }
  return IfChoice{0, ObjectGetAggregateList_elsesteps(step, frame.transaction)};
}

// The list a resumed IF runs again, named by the path's entry.
StepOutcome ResumedChoice(const EngineStack& frame, const CJuxObject& step, IfChoice& choice) {
  if (const StepOutcome resumed = ResumedIndex(frame, "if", choice.n); FAILED(resumed.result)) {
    return resumed;
  }
  if (choice.n == 0) {
    choice.steps = ObjectGetAggregateList_elsesteps(step, frame.transaction);
    return {};
  }
  const CJuxValue branches = ObjectGetAggregateList_ifbranches(step, frame.transaction);
  if (IsRefusedList(branches)) return {};
  if (choice.n < 0 || static_cast<std::uint64_t>(choice.n) > branches.GetValueCount()) {
    return AttachIndexInvalid(
        "if", fmt::format("index {}, count {}", static_cast<std::uint32_t>(choice.n),
                          branches.GetValueCount()));
  }
  choice.steps = AggregateGetAggregateList_steps(Branch(branches, choice.n));
  return {};
}

}  // namespace

HRESULT EngineStack::ProcessIfStep(const CJuxObject& step, CJuxValue& continuation) {
  return RunControlFlowStep<kEventProcessIfStep>(*this, step, "IF", continuation, [&] {
    CJuxValue path = index_path;
    IfChoice choice;
    if (enter_kind.ToInteger() == kStepAttach) {
      if (const StepOutcome resumed = ResumedChoice(*this, step, choice); FAILED(resumed.result)) {
        return resumed;
      }
    } else if (const CJuxValue branches = ObjectGetAggregateList_ifbranches(step, transaction);
               !IsRefusedList(branches)) {
      choice = ChooseBranch(*this, step, branches);
      if (const HRESULT recorded = SetPathIndex(path, path_depth, choice.n); FAILED(recorded)) {
        return StepOutcome{recorded, true};
      }
    }
    return StepOutcome{ProcessSteps(choice.steps, path, scope_dictionary, enter_kind, continuation,
                                    path_depth + 1)};
  });
}

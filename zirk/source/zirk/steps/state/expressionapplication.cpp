#include "steps/state/expressionapplication.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "language/expressions/evaluationreport.h"
#include "language/expressions/expressiontext.h"
#include "steps/stack/engstack.h"
#include "steps/state/stepargumentbinding.h"
#include "steps/state/stepbookkeeping.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <utility>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

CJuxValueArray OneValueList(const CJuxValue& value) {
  return CJuxValueArray::FromValues(&value, 1);
}

CJuxValue ToNext() { return JuxLib::CJuxEnum::FromInt64(kLeaveToNext); }

// While the expression evaluates, the frame shows the step use cases it
// calls what the expression sees.
class EvaluationScope {
 public:
  EvaluationScope(EngineStack& frame, const CJuxObject& this_object, const CJuxValue& global)
      : frame_(frame) {
    frame_.current_this_object = this_object;
    frame_.current_global_dictionary = global;
  }
  ~EvaluationScope() {
    frame_.current_this_object = CJuxObject();
    frame_.current_global_dictionary = CJuxValue();
  }
  EvaluationScope(const EvaluationScope&) = delete;
  EvaluationScope& operator=(const EvaluationScope&) = delete;

 private:
  EngineStack& frame_;
};

class ExpressionRun {
 public:
  ExpressionRun(EngineStack& frame, const JuxLib::CJuxExpression& expression,
                const CJuxValue& step_dictionary, const CJuxValue& application_dictionary,
                const CJuxValue& index_path, std::uint32_t path_depth, const CJuxValue& mode)
      : frame_(frame),
        expression_(expression),
        steps_(CJuxDictionary::FromValue(step_dictionary)),
        application_(CJuxDictionary::FromValue(application_dictionary)),
        path_(index_path),
        depth_(path_depth),
        mode_(mode.ToInteger()),
        key_(fmt::format("{}{}", kExpressionStateKey, path_depth)) {}

  HRESULT Run(CJuxValue& leave_code) {
    HRESULT result = S_OK;
    for (;;) {
      state_ = CJuxDictionary::FromValue(steps_.GetEntry(key_.c_str()));
      if (mode_ != kStepAttach) {
        if (HRESULT counted = CountStep(frame_.GetControl(), steps_); FAILED(counted))
          return counted;
        result = Evaluate();
      }
      if (FAILED(result) || !state_.IsDictionary()) return result;
      if (const std::optional<HRESULT> end = RunSubSteps(result, leave_code)) return *end;
    }
  }

 private:
  // One evaluation with its bookkeeping; the state dictionary the
  // expression leaves is kept in the step dictionary.
  HRESULT Evaluate() {
    HRESULT result = S_OK;
    if (FAILED(last_step_)) {
      result = state_.SetEntryValue("zirkexpr_throwexception",
                                    JuxLib::CJuxInteger::FromInt64(last_step_));
    }
    if (SUCCEEDED(result)) result = expression_.GetStatus();
    if (SUCCEEDED(result)) result = ShowState();
    const CJuxObject this_object = GetContextObject(application_);
    {
      const EvaluationScope scope(frame_, this_object, application_);
      if (SUCCEEDED(result)) {
        result = expression_
                     .Evaluate(frame_.transaction, OneValueList(steps_), OneValueList(application_),
                               0, this_object, frame_.FindRecordedStep())
                     .GetResult();
        ReportEvaluationFailure(result, kExpressionApplicationEvent, "Error evaluating expression");
      }
      state_ = CJuxDictionary::FromValue(application_.GetEntry(kExpressionStateKey));
      // The state is kept after a failed evaluation too.
      const HRESULT kept = KeepState();
      if (SUCCEEDED(result)) result = kept;
    }
    return result;
  }

  // The application dictionary shows the expression its state.
  HRESULT ShowState() {
    if (!state_.IsDictionary()) return application_.ClearEntry(kExpressionStateKey);
    return application_.SetEntry(kExpressionStateKey, OneValueList(state_));
  }

  HRESULT KeepState() {
    if (!state_.IsDictionary()) return steps_.ClearEntry(key_.c_str());
    const JuxLib::CJuxString detach =
        JuxLib::CJuxString::FromValue(state_.GetEntry("zirkexpr_detachstring"));
    HRESULT hr = S_OK;
    if (*detach.GetChars() != '\0') {
      hr = state_.SetEntry("zirkexpr_attachstring", OneValueList(detach));
      if (SUCCEEDED(hr)) hr = state_.ClearEntry("zirkexpr_detachstring");
    }
    if (SUCCEEDED(hr)) hr = state_.ClearEntry("zirkexpr_throwexception");
    if (SUCCEEDED(hr)) hr = steps_.SetEntry(key_.c_str(), OneValueList(state_));
    return hr;
  }

  // Runs the sub-step the state names until it asks for the next pass
  // (nothing) or ends the run: with `result` and its leave code when it
  // detaches or stops, with the failure of an inconsistent index path.
  std::optional<HRESULT> RunSubSteps(HRESULT result, CJuxValue& leave_code) {
    const CJuxObject step_object =
        CJuxObject::FromValue(state_.GetEntry("zirkexpr_zirkstepobject"));
    const CJuxDictionary arguments =
        CJuxDictionary::FromValue(state_.GetEntry("zirkexpr_zirkarguments"));
    const CJuxObject call_object = CJuxObject::FromValue(state_.GetEntry("zirkexpr_zirkobject"));
    for (;;) {
      if (mode_ != kStepAttach) {
        if (HRESULT indexed = SetPathIndex(path_, depth_, 0); FAILED(indexed)) return indexed;
      }
      last_step_ = RunSubStep(step_object, arguments, call_object);
      const CJuxValue leave = std::exchange(leave_, ToNext());
      const std::int64_t code = leave.ToInteger();
      if (SUCCEEDED(last_step_) && (code == kLeaveDetach || code == kLeaveStop)) {
        leave_code = leave;
        return result;
      }
      mode_ = kStepExecute;
      if (FAILED(last_step_) || code != kLeaveReturn) return std::nullopt;
    }
  }

  HRESULT RunSubStep(const CJuxObject& step_object, const CJuxDictionary& arguments,
                     const CJuxObject& call_object) {
    EngineStack child(frame_, path_, depth_ + 1, application_, JuxLib::CJuxEnum::FromInt64(mode_));
    if (!JuxLib::HasValue(step_object)) {
      return child.ProcessAppStep(call_object, nullptr, arguments, state_, leave_);
    }
    if (step_object.HasClass(*JuxRef_WebApplication()).ToBoolean() && arguments.IsDictionary()) {
      return child.ProcessApplicationStep(step_object, nullptr, arguments, leave_);
    }
    if (step_object.HasClass(*JuxRef_ApplicationViewStep()).ToBoolean()) {
      return child.ProcessApplicationView(step_object, leave_);
    }
    return last_step_;
  }

  EngineStack& frame_;
  const JuxLib::CJuxExpression& expression_;
  CJuxDictionary steps_;
  CJuxDictionary application_;
  CJuxValue path_;
  const std::uint32_t depth_;
  std::int64_t mode_;
  const std::string key_;
  CJuxDictionary state_;
  HRESULT last_step_ = S_OK;
  CJuxValue leave_ = ToNext();
};

}  // namespace

HRESULT EvaluateStepExpression(EngineStack& frame, const JuxLib::CJuxExpression& expression,
                               const CJuxValue& step_dictionary,
                               const CJuxValue& application_dictionary, const CJuxValue& index_path,
                               std::uint32_t path_depth, const CJuxValue& mode,
                               CJuxValue& leave_code) {
  return ExpressionRun(frame, expression, step_dictionary, application_dictionary, index_path,
                       path_depth, mode)
      .Run(leave_code);
}

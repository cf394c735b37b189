#include "steps/stack/stepexecutors.h"

#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/result.h"
#include "language/expressions/condition.h"
#include "language/expressions/expressiontext.h"
#include "language/jse/jseparser.h"
#include "language/texts/attributestepparser.h"
#include "language/texts/querystepparser.h"
#include "request/appcontrol.h"
#include "steps/scopes/transactionscope.h"
#include "steps/stack/engstack.h"

#include <string>
#include <string_view>

using JuxLib::CJuxValue;

namespace {

// The text of a step argument: a string, or the string of a one-element
// list; the argument holds it.
const char* ArgumentText(const CJuxValue& argument) {
  const CJuxValue* first = JuxLib::CJuxValueArray::GetData(argument);
  const CJuxValue& value =
      argument.GetTag() == JuxLib::JuxTag::kString || first == JuxLib::ValueArrayEnd(argument)
          ? argument
          : *first;
  return value.GetTag() == JuxLib::JuxTag::kString ? JuxLib::CJuxString::GetChars(value) : "";
}

// The frame keeps its values while a step runs.
JseParser FrameParser(const EngineStack& frame) {
  return JseParser(JseParser::Lent{}, frame.transaction, frame.scope_dictionary,
                   frame.global_dictionary, JseParser::NoValue());
}

// The frame every reporting executor shares: the timed event with the
// argument text, nothing to run for a missing argument (unless the step
// runs one itself), the failure traced.
template <EngineEvent kEvent, class Run>
HRESULT RunStep(const CJuxValue& argument, bool runs_without_argument, Run run) {
  TimedEvent timed = TimeEngineOperation<kEvent>();
  const char* text = ArgumentText(argument);
  timed.BeginText(text);
  if (!runs_without_argument && JuxLib::IsNullValue(argument)) return S_OK;
  const HRESULT result = run(text);
  TraceStepError(result);
  return result;
}

HRESULT RunStatements(EngineStack& frame, const char* text) {
  return FrameParser(frame).RunStatements(text);
}

// A step-text statement that `parse` reads after the first token, with
// the fragments that `walk` finds kept.
HRESULT RunStatement(EngineStack& frame, const char* text, JseFragmentWalk walk,
                     bool (*parse)(JseParser&)) {
  JseParser parser = FrameParser(frame);
  if (parser.BeginKeptParse(text, walk)) parse(parser);
  return parser.Result();
}

HRESULT RaiseValue(EngineStack& frame, const char* text) {
  CJuxValue value;
  if (const HRESULT evaluated = FrameParser(frame).EvaluateText(text, value); FAILED(evaluated)) {
    return evaluated;
  }
  if (value.GetTag() == JuxLib::JuxTag::kStatus) return value.GetResult();
  // An error object raises itself, so that its text and object explain the
  // failure; anything else is the code.
  if (value.GetTag() == JuxLib::JuxTag::kObject) {
    const JuxLib::CJuxObject object = JuxLib::CJuxObject::FromValue(value);
    if (object.HasClass(*JuxRef_ErrorMessage()).ToBoolean()) {
      return JuxLib::CJuxResult().SetError(object);
    }
  }
  // A bare code: an error an earlier call left behind with the same code
  // (a benign probe's) must not explain it.
  JuxLib::CJuxResult::ClearError();
  if (JuxLib::IsNullValue(value)) return OLE_E_BLANK;
  // A value without a code (an object that is no error message) raises
  // nothing: S_OK.
  const auto number = JuxLib::CJuxInteger::FromValue(value);
  return static_cast<HRESULT>(static_cast<std::uint32_t>(number.ToInteger()));
}

// What the control learns of the commit step's commit.
HRESULT RecordCommit(EngineStack& frame, HRESULT result, bool committed, bool changes) {
  CZIRKControl* control = frame.control != nullptr ? frame.control->DataControl() : nullptr;
  if (committed) {
    if (SUCCEEDED(result)) {
      if (control != nullptr) control->CommitState() = JuxLib::CJuxEnum::FromInt64(1);
      result = control != nullptr ? S_OK : E_POINTER;
    }
    if (control != nullptr) control->MarkCommitted();
  }
  if (changes && SUCCEEDED(result)) {
    if (control != nullptr) control->MarkPostCommitChanges();
    result = control != nullptr ? S_OK : E_POINTER;
  }
  if (FAILED(result) && control != nullptr) control->MarkCommitFailed();
  return result;
}

HRESULT CommitScopes(EngineStack& frame, const CJuxValue& argument, const char* text) {
  bool committed = false;
  bool changes = false;
  bool walk_up = false;
  bool commit = true;
  HRESULT result = S_OK;
  if (!JuxLib::IsNullValue(argument)) {
    std::string_view condition = text;
    constexpr std::string_view kCommitRoot = "COMMITROOT(";
    if (condition.size() >= kCommitRoot.size() && condition.starts_with(kCommitRoot) &&
        condition.ends_with(')')) {
      condition.remove_prefix(kCommitRoot.size() - 1);
      walk_up = true;
    }
    JseParser parser = FrameParser(frame);
    result = EvaluateConditionText(parser, frame.object, std::string(condition).c_str(),
                                   CJuxValue(), commit);
  }
  if (SUCCEEDED(result))
    result = CommitTransactionScopes(frame, walk_up, commit, committed, changes);
  return RecordCommit(frame, result, committed, changes);
}

}  // namespace

HRESULT ProcessDoCallStep(EngineStack& frame, const CJuxValue& argument) {
  return RunStep<kEventProcessDoCallStep>(
      argument, false, [&](const char* text) { return RunStatements(frame, text); });
}

HRESULT ProcessParameterStep(EngineStack& frame, const CJuxValue& argument) {
  return RunStep<kEventProcessParameterStep>(
      argument, false, [&](const char* text) { return RunStatements(frame, text); });
}

HRESULT ProcessAttributeStep(EngineStack& frame, const CJuxValue& argument) {
  return RunStep<kEventProcessAttributeStep>(argument, false, [&](const char* text) {
    return RunStatement(frame, text, WalkAttributeStep, ParseAttributeStep);
  });
}

HRESULT ProcessQueryStep(EngineStack& frame, const CJuxValue& argument) {
  return RunStep<kEventProcessQueryStep>(argument, false, [&](const char* text) {
    return RunStatement(frame, text, WalkQueryStep, ParseQueryStep);
  });
}

HRESULT ProcessRaiseStep(EngineStack& frame, const CJuxValue& argument) {
  return RunStep<kEventProcessRaiseStep>(argument, false,
                                         [&](const char* text) { return RaiseValue(frame, text); });
}

HRESULT ProcessCommitStep(EngineStack& frame, const CJuxValue& argument) {
  return RunStep<kEventProcessCommitStep>(
      argument, true, [&](const char* text) { return CommitScopes(frame, argument, text); });
}

HRESULT ProcessExpressionStep(EngineStack& frame, const CJuxValue& argument) {
  CJuxValue this_object = frame.object;
  CJuxValue value;
  return EvaluateExpressionText(frame.transaction, frame.global_dictionary, frame.scope_dictionary,
                                this_object, CJuxValue(), ArgumentText(argument), value);
}

void TraceStepError(HRESULT result) {
  if (SUCCEEDED(result)) return;
  const JuxLib::CJuxObject error =
      JuxLib::CJuxObject::FromValue(JuxLib::CJuxResult::GetError(result));
  const JuxLib::CJuxString text = JuxLib::CJuxResult::GetResultString(result);
  GetEngineTelemetryModule().SendParams(
      kEventTraceError, ErrorLevel(kEventTraceError), kTelemetryError,
      {JuxLib::HasValue(error) ? error.GetID() : std::int64_t{0}, text.GetChars()});
}

/*
 * Gives the control-flow handlers their condition evaluation, their index on resumption and two
 * checks on what a step list or a step answered. A resumed handler asks ResumedIndex for the entry
 * at its frame's depth. When the path holds none, the reported engine error comes back flagged as
 * an index failure, which RunControlFlowStep returns ahead of its error trace and leave line.
 */
#include "steps/flow/controlflowframe.h"

#include "h/engineerror.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "language/expressions/condition.h"

#include <fmt/format.h>

namespace {

// The index the path holds at `depth`; false when it holds none.
bool PathIndexAt(const JuxLib::CJuxValue& index_path, std::uint32_t depth, std::int64_t& index) {
  // The depth is checked before the array is read: a path of one entry answers at depth 0 and has
  // nothing at depth 1.
  if (JuxLib::IsEmptyValueList(index_path) || depth >= index_path.GetValueCount()) return false;
  index = JuxLib::CJuxValueArray::GetData(index_path)[depth].ToInteger();
  return true;
}

}  // namespace

JseParser ConditionParser(const EngineStack& frame) {
  return JseParser(JseParser::Lent{}, frame.transaction, frame.scope_dictionary,
                   JseParser::NoValue(), frame.global_dictionary);
}

HRESULT EvaluateStepCondition(JseParser& parser, const JuxLib::CJuxObject& step,
                              const JuxLib::CJuxAggregate& definition, bool& holds) {
  return EvaluateConditionText(parser, step,
                               AggregateGetString_conditiontext(definition).GetChars(),
                               AggregateGetStringList_conditionarguments(definition), holds);
}

bool IsRefusedList(const JuxLib::CJuxValue& list) {
  // Only a lone failed value is a refusal; a list of two values is a list even if one of them
  // failed.
  return list.GetValueCount() == 1 && FAILED(JuxLib::CJuxValueArray::GetData(list)[0].GetResult());
}

bool EndsEnclosingSteps(const JuxLib::CJuxValue& continuation) {
  const std::int64_t code = continuation.ToInteger();
  return code == kLeaveDetach || code == kLeaveStop;
}

StepOutcome AttachIndexInvalid(const char* step, const std::string& detail) {
  return {ReportEngineError(WytGuiBase::AnsiStr(
              fmt::format("attach {} step index is invalid: {}", step, detail))),
          true};
}

StepOutcome ResumedIndex(const EngineStack& frame, const char* step, std::int64_t& index) {
  // The default outcome is S_OK without the index flag, and it means that `index` has been set.
  if (PathIndexAt(frame.index_path, frame.path_depth, index)) return {};
  return AttachIndexInvalid(step, fmt::format("pathdepth {}, count {}", frame.path_depth,
                                              frame.index_path.GetValueCount()));
}

/*
 * Builds a view step's call record from its frame and settles which object the call concerns.
 */
#include "steps/viewsteps/callrecord.h"

#include "language/expressions/expressiontext.h"
#include "steps/stack/engstack.h"

CallRecord CallRecord::ForFrame(const EngineStack& frame, const JuxLib::CJuxObject& view) {
  return CallRecord{frame.call_kind, frame.transaction, frame.object, frame.control, view,
                    frame.step_chain};
}

JuxLib::CJuxValue CallRecord::ContextObject(const JuxLib::CJuxValue& scope) const {
  // The record's own object wins; the scope is asked only without one.
  if (JuxLib::HasValue(object)) return object;
  return GetContextObject(scope);
}

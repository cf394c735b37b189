// The kernel event-log record of a failed kernel evaluation. Only failures
// whose error object is the kernel's expression-evaluation error are
// written; the caller returns the failing code either way.
#pragma once

#include "com/hresult.h"
#include "com/types.h"
#include "h/juxvalue.h"

#include <string_view>

// Event ids of the evaluations that report.
enum EvaluationEvent : DWORD {
  kExpressionApplicationEvent = 107,
  kConditionEvent = 108,
  kViewHintEvent = 109,
  kCachedExpressionEvent = 111,
};

// Writes `message` with the details "error" (the text of `status`) and
// "errormessage" (the error object's reference) when `status` failed with
// the expression-evaluation error; does nothing otherwise.
void ReportEvaluationFailure(HRESULT status, EvaluationEvent event, std::string_view message);

// Writes `message` with `details` (a kernel dictionary or blank) as a record
// of this engine.
void ReportEngineEvent(DWORD id, std::string_view message, const JuxLib::CJuxValue& details);

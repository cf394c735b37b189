/*
 * Turns a failed evaluation status into a kernel event-log record. ReportEvaluationFailure filters
 * by the error object behind the status and gathers the details; ReportEngineEvent adds the fixed
 * source, component, type and category. A detail that cannot be stored does not hold back the
 * record.
 */
#include "language/expressions/evaluationreport.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"

namespace {

constexpr std::string_view kEventSource = "Quorvane Vexil OVTZIRK@1.1001";
constexpr std::string_view kEventComponent = "OVTZIRK";
constexpr DWORD kEventType = 0;
constexpr DWORD kEventCategory = 5;

}  // namespace

void ReportEngineEvent(DWORD id, std::string_view message, const JuxLib::CJuxValue& details) {
  JuxLib::CJuxRuntime::ReportEventA(kEventSource, kEventComponent, id, message, details, kEventType,
                                    kEventCategory);
}

void ReportEvaluationFailure(HRESULT status, EvaluationEvent event, std::string_view message) {
  if (SUCCEEDED(status)) return;
  const JuxLib::CJuxObject error =
      JuxLib::CJuxObject::FromValue(JuxLib::CJuxResult::GetError(status));
  // A status without an error object also ends here, before its reference is needed below.
  if (!JuxLib::HasValue(error) || error != *JuxRef_ErrExpressionEvaluation()) return;
  JuxLib::CJuxDictionary details = JuxLib::CJuxRuntime::CreateDictionary();
  DropResult("event details: error",
             details.SetEntryValue("error", JuxLib::CJuxResult::GetResultString(status)));
  DropResult("event details: error message",
             details.SetEntryValue("errormessage", error.GetReference()));
  // The enum is unscoped and converts to the id, so kConditionEvent is written as 108.
  ReportEngineEvent(event, message, details);
}

/*
 * Collects the details of a failed restore in a dictionary and writes them as one kernel event.
 * The constructor records the failure and the restored text, and Write adds what the user was
 * shown and sends the event, so a report can be started before that message exists. A detail that
 * cannot be set goes to DropResult and does not stop the report.
 */
#include "appstate/restorereport.h"

#include "h/droppedresult.h"
#include "h/loggable.h"
#include "juxlib/juxruntime.h"
#include "juxlib/result.h"
#include "language/expressions/evaluationreport.h"

RestoreReport::RestoreReport(HRESULT failure, std::string_view restored, Layout layout)
    : details_(JuxLib::CJuxRuntime::CreateDictionary()) {
  const JuxLib::CJuxString text = JuxLib::CJuxResult::GetResultString(failure);
  const JuxLib::CJuxObject error =
      JuxLib::CJuxObject::FromValue(JuxLib::CJuxResult::GetError(failure));
  // A bare code such as E_FAIL carries no error object. Its text is then the only detail set here,
  // whatever the layout.
  if (!JuxLib::HasValue(error)) {
    DropResult("setting error of details", details_.SetEntryValue("error", text));
    return;
  }
  const bool text_first = layout == kTextFirst;
  DropResult(
      "setting error of details",
      details_.SetEntryValue("error", text_first ? JuxLib::CJuxValue(text) : error.GetReference()));
  DropResult(
      "setting errormessage of details",
      details_.SetEntryValue("errormessage", text_first ? JuxLib::CJuxValue(error.GetReference())
                                                        : JuxLib::CJuxValue(text)));
  DropResult("setting restorestring of details",
             details_.SetEntryValue(
                 "restorestring", JuxLib::CJuxString::FromCStr(LoggableSecret(restored).c_str())));
}

void RestoreReport::Write(RestoreEvent id, std::string_view message,
                          const JuxLib::CJuxValue& displayed) {
  DropResult("setting displayederror of details",
             details_.SetEntryValue("displayederror", displayed));
  ReportEngineEvent(id, message, details_);
}

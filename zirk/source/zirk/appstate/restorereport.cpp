#include "appstate/restorereport.h"

#include "h/loggable.h"
#include "juxlib/juxruntime.h"
#include "juxlib/result.h"
#include "language/evaluationreport.h"

RestoreReport::RestoreReport(HRESULT failure, std::string_view restored)
    : details_(JuxLib::CJuxRuntime::CreateDictionary()) {
  Add("error", JuxLib::CJuxResult::GetResultString(failure));
  const JuxLib::CJuxObject error =
      JuxLib::CJuxObject::FromValue(JuxLib::CJuxResult::GetError(failure));
  if (JuxLib::HasValue(error)) Add("errormessage", error.GetReference());
  Add("restorestring", JuxLib::CJuxString::FromCStr(LoggableSecret(restored).c_str()));
}

void RestoreReport::Add(const char* key, const JuxLib::CJuxValue& value) {
  details_.SetEntryValue(key, value);
}

void RestoreReport::Write(DWORD id, std::string_view message) const {
  ReportEngineEvent(id, message, details_);
}

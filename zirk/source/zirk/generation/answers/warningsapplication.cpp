#include "generation/answers/warningsapplication.h"

#include "generation/answers/resultapplication.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"

HRESULT ShowWarningsApplication(ViewProcessContext& context, const JuxLib::CJuxValue& warnings,
                                const JuxLib::CJuxValue&, const JuxLib::CJuxValue& warning_action) {
  JuxLib::CJuxDictionary parameters = JuxLib::CJuxRuntime::CreateDictionary();
  HRESULT set = S_OK;
  if (JuxLib::HasValue(warnings)) set = SetParameterEntry(parameters, "sys_warnings", warnings);
  if (SUCCEEDED(set) && JuxLib::HasValue(warning_action)) {
    set = SetParameterEntry(parameters, "sys_warningaction", warning_action);
  }
  if (FAILED(set)) return set;
  return StartResultApplication(context, *JuxRef_WarningsApplication(), parameters);
}

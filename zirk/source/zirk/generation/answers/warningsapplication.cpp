#include "generation/answers/warningsapplication.h"

#include "generation/answers/resultapplication.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"

HRESULT ShowWarningsApplication(ViewProcessContext& context, const JuxLib::CJuxValue& warnings,
                                const JuxLib::CJuxValue&, const JuxLib::CJuxValue& warning_action) {
  JuxLib::CJuxDictionary parameters = JuxLib::CJuxRuntime::CreateDictionary();
  if (JuxLib::HasValue(warnings)) SetParameterEntry(parameters, "sys_warnings", warnings);
  if (JuxLib::HasValue(warning_action)) {
    SetParameterEntry(parameters, "sys_warningaction", warning_action);
  }
  return StartResultApplication(context, *JuxRef_WarningsApplication(), parameters);
}

#include "resources/dispatcherusecase.h"

#include "h/juxrefs.h"
#include "input/configreader.h"
#include "input/definedattribute.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "request/zirkcontrol.h"
#include "resources/runningcontrol.h"

JuxLib::CJuxObject GetUserDispatcher(const JuxLib::CJuxTransaction& transaction) {
  JuxLib::CJuxObject dispatcher;
  dispatcher.Assign(ReadDefinedAttribute(
      transaction, JuxLib::CJuxRuntime::GetCurrentUserEnvironment(), *JuxRef_dispatcher()));
  if (!JuxLib::IsNullValue(dispatcher)) return dispatcher;
  JuxLib::CJuxValue configured;
  ReadConfigValue(transaction, *JuxRef_DefaultWebConfiguration(), *JuxRef_dispatcher(), configured);
  dispatcher = JuxLib::CJuxObject();
  dispatcher.Assign(configured);
  if (!JuxLib::IsNullValue(dispatcher)) return dispatcher;
  return *JuxRef_DefaultDispatcher();
}

OVT_EXPORT HRESULT OVTZIRKGetDispatcher(JuxLib::CJuxObject*, JuxLib::CJuxTransaction* transaction,
                                        JuxLib::CJuxMethod* method) {
  if (method == nullptr || transaction == nullptr) return E_POINTER;
  CZIRKControl* control = nullptr;
  if (HRESULT found = FindRunningControl(control); FAILED(found)) return found;
  JuxLib::CJuxObject dispatcher;
  if (control != nullptr) dispatcher.Assign(control->GetProfileObject());
  if (JuxLib::IsNullValue(dispatcher)) {
    JuxLib::CJuxRuntime::BootStatic();
    dispatcher = GetUserDispatcher(*transaction);
  }
  return JuxLib::SetParameterValue(*method, 1, *JuxRef_ObjectRef(), dispatcher);
}

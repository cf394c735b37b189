#include "resources/dispatchers/dispatcherusecase.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "input/configreader.h"
#include "input/definedattribute.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "request/zirkcontrol.h"
#include "resources/dispatchers/runningcontrol.h"

JuxLib::CJuxObject GetUserDispatcher(const JuxLib::CJuxTransaction& transaction) {
  const auto own = JuxLib::CJuxObject::FromValue(ReadDefinedAttribute(
      transaction, JuxLib::CJuxRuntime::GetCurrentUserEnvironment(), *JuxRef_dispatcher()));
  if (!JuxLib::IsNullValue(own)) return own;
  JuxLib::CJuxValue configured;
  // An unreadable configuration names no dispatcher: the default one serves.
  DropResult("reading the configured dispatcher",
             ReadConfigValue(transaction, *JuxRef_DefaultWebConfiguration(), *JuxRef_dispatcher(),
                             configured));
  const auto dispatcher = JuxLib::CJuxObject::FromValue(configured);
  if (!JuxLib::IsNullValue(dispatcher)) return dispatcher;
  return *JuxRef_DefaultDispatcher();
}

OVT_EXPORT HRESULT OVTZIRKGetDispatcher(JuxLib::CJuxObject*, JuxLib::CJuxTransaction* transaction,
                                        JuxLib::CJuxMethod* method) {
  if (method == nullptr || transaction == nullptr) return E_POINTER;
  CZIRKControl* control = nullptr;
  if (HRESULT found = FindRunningControl(control); FAILED(found)) return found;
  auto dispatcher = control != nullptr ? JuxLib::CJuxObject::FromValue(control->GetProfileObject())
                                       : JuxLib::CJuxObject();
  if (JuxLib::IsNullValue(dispatcher)) {
    JuxLib::CJuxRuntime::BootStatic();
    dispatcher = GetUserDispatcher(*transaction);
  }
  return JuxLib::SetParameterValue(*method, 1, *JuxRef_ObjectRef(), dispatcher);
}

#include "juxlib/juxtoolsmethod.h"

#include "juxlib/action.h"
#include "juxlib/method.h"

namespace JuxTools {

HRESULT JuxMethodEngine(const JuxLib::CJuxTransaction& transaction,
                        const JuxLib::CJuxObject& method, const JuxLib::CJuxObject& object) {
  JuxLib::CJuxMethod prepared = JuxLib::GetMethod(object, transaction, method);
  return JuxLib::CallMethod(object, transaction, prepared);
}

}  // namespace JuxTools

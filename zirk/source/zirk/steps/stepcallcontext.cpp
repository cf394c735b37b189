#include "steps/stepcallcontext.h"

#include "h/kernelobject.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"

namespace {

constexpr JuxLib::ObjectId kObjectType = JuxLib::MakeId(1, 38);
constexpr JuxLib::ObjectId kInterfaceType = JuxLib::MakeId(1, 3551);

}  // namespace

HRESULT InitStepCallContext(StepCallContext& context, const JuxLib::CJuxTransaction& transaction,
                            const JuxLib::CJuxMethod& method) {
  context.runtime_result = JuxLib::CJuxRuntime::BootStatic();
  context.transaction = transaction;
  context.method = JuxLib::CopyMethod(method);
  context.step.Assign(JuxLib::GetParameterValue(method, 3, CachedKernelObject<kObjectType>()));
  return context.control.AttachValue(
      JuxLib::GetParameterValue(method, 10, CachedKernelObject<kInterfaceType>()));
}

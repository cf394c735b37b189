/*
 * Stores what the kernel passed to a step in a StepCallContext and binds its adapter to the
 * request.
 */
#include "steps/stepcallcontext.h"

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"

HRESULT InitStepCallContext(StepCallContext& context, const JuxLib::CJuxTransaction& transaction,
                            const JuxLib::CJuxMethod& method) {
  context.runtime_result = JuxLib::CJuxRuntime::BootStatic();
  context.transaction = transaction;
  context.method = JuxLib::CopyMethod(method);
  context.step.Assign(JuxLib::GetParameterValue(method, 3, *JuxRef_ObjectRef()));
  // Comes last, so that a failure to bind leaves the other fields filled.
  return context.control.AttachValue(JuxLib::GetParameterValue(method, 10, *JuxRef_Interface()));
}

/*
 * Turns a kernel step call into a StepCallContext and, on demand, into the engine frame its
 * parameters describe. InitStepCallContext has to run first, because GetStepEngineStack builds the
 * frame from the method, transaction, adapter and step stored there.
 */
#include "steps/state/stepcallcontext.h"

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"

HRESULT InitStepCallContext(StepCallContext& context, const JuxLib::CJuxTransaction& transaction,
                            const JuxLib::CJuxMethod& method) {
  context.runtime_result = JuxLib::CJuxRuntime::BootStatic();
  context.transaction = transaction;
  context.method = JuxLib::CopyMethod(method);
  context.step =
      JuxLib::CJuxObject::FromValue(JuxLib::GetParameterValue(method, 3, *JuxRef_ObjectRef()));
  // Attached last, so the other fields are filled even when the call has no request object and
  // this returns a failure.
  return context.control.AttachValue(JuxLib::GetParameterValue(method, 10, *JuxRef_Interface()));
}

namespace {

// The tag is checked before converting, so a text "4" gives 0 and not 4; a larger integer is cut
// to its low 32 bits.
std::uint32_t Depth(const JuxLib::CJuxMethod& method, std::uint32_t index) {
  const JuxLib::CJuxValue value = JuxLib::GetParameterValue(method, index);
  switch (value.GetTag()) {
    case JuxLib::JuxTag::kInteger:
    case JuxLib::JuxTag::kEnum:
    case JuxLib::JuxTag::kBoolean:
      return static_cast<std::uint32_t>(value.ToInteger());
    default:
      return 0;
  }
}

}  // namespace

EngineStack& GetStepEngineStack(StepCallContext& context) {
  if (context.frame) return *context.frame;
  const JuxLib::CJuxMethod& method = context.method;
  // The frame points at the adapter inside `context`, so the context must stay in place while the
  // frame is used.
  APPControl* control = context.control.GetControl() != nullptr ? &context.control : nullptr;
  EngineStack& frame = context.frame.emplace(nullptr, context.runtime_result, context.transaction,
                                             control, context.step, JuxLib::GetParameter(method, 4),
                                             JuxLib::GetParameterValue(method, 5));
  frame.scope_dictionary = JuxLib::GetParameterValue(method, 1);
  frame.path_depth = Depth(method, 6);
  frame.scope_depth = Depth(method, 11);
  frame.enter_kind = JuxLib::GetParameterValue(method, 7);
  return frame;
}

/*
 * Binds a default step method that does nothing but raise an error, naming the class the target
 * has in the call's own transaction.
 */
#include "juxlib/stepmethod.h"

#include "juxlib/address.h"
#include "juxlib/kernelerror.h"
#include "juxlib/store.h"

#include <string>

namespace JuxLib {
namespace {

std::string AddressText(ObjectId id) { return Address::FromID(id).ToString(); }

HRESULT NoStepMethod(ActionContext& call) {
  const std::optional<ObjectKey> key = Store::KeyOf(call.target);
  // Class 0 stands for a target that is no object or does not exist; the error is raised then too.
  const ObjectId step_class = key ? Store::Get().GetClass(call.transaction, *key) : 0;
  return RaiseKernelError(kErrNoImplementation,
                          {AddressText(kActionStepMethod) + " (the step method of the class " +
                           AddressText(step_class) + ")"});
}

}  // namespace

void RegisterStepMethod(ActionRegistry& registry) {
  registry.BindBuiltIn(kActionStepMethod, NoStepMethod);
}

}  // namespace JuxLib

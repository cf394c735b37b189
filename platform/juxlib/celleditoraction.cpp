#include "juxlib/celleditoraction.h"

#include "juxlib/method.h"
#include "juxlib/store.h"

namespace JuxLib {
namespace {

HRESULT GetCellEditApplication(ActionContext& call) {
  const std::uint32_t answer = GetParameterCount(call.method);
  if (answer < 3) return E_INVALIDARG;
  const CJuxObject attribute = CJuxObject::FromValue(GetParameterValue(call.method, 2));
  CJuxValue editors;
  if (HasValue(attribute)) {
    const CJuxObject named = Store::Get().MakeObject(kCellEditorAttribute);
    // An attribute definition whose class has no such attribute names none.
    if (attribute.HasAttribute(call.transaction, named).ToBoolean()) {
      editors = attribute.GetAttribute(call.transaction, named);
    }
  }
  return SetParameter(call.method, answer, CJuxObject(), editors);
}

}  // namespace

void RegisterCellEditorAction(ActionRegistry& registry) {
  registry.BindBuiltIn(kActionGetCellEditApplication, GetCellEditApplication);
}

}  // namespace JuxLib

/*
 * Answers the access query by checking the asked types one at a time for the receiving user and
 * handing back those that pass.
 */
#include "juxlib/accessactions.h"

#include "h/juxvaluearray.h"
#include "juxlib/method.h"

namespace JuxLib {
namespace {

HRESULT KeepHeldAccessTypes(ActionContext& call) {
  const CJuxObject object = CJuxObject::FromValue(GetParameterValue(call.method, 1));
  const CJuxValue asked = GetParameter(call.method, 3);
  const CJuxValue* types = CJuxValueArray::GetData(asked);
  CJuxValueArray held;
  for (std::uint32_t i = 0; i < asked.GetValueCount(); ++i) {
    const CJuxObject type = CJuxObject::FromValue(types[i]);
    if (!object.CheckAccessEx(call.transaction, type, call.target)) continue;
    if (HRESULT hr = held.Append(type); FAILED(hr)) return hr;
  }
  // Written only after the loop: a failing Append returns early and leaves the asked list in
  // parameter 3.
  return SetParameter(call.method, 3, CJuxObject(), held);
}

}  // namespace

void RegisterAccessActions(ActionRegistry& registry) {
  registry.BindBuiltIn(kActionKeepHeldAccessTypes, KeepHeldAccessTypes);
}

}  // namespace JuxLib

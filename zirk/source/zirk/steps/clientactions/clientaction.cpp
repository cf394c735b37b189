#include "steps/clientactions/clientaction.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/privatedictionary.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "request/appcontrol.h"
#include "state/enginestatecache.h"
#include "steps/clientactions/clientactionparameters.h"
#include "steps/stack/engstack.h"
#include "steps/state/engstate.h"
#include "wytgui/trace.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

// The parameters of `method` by the action's definitions, in their order.
HRESULT MakeParameters(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxMethod& method,
                       const CJuxObject& action, CJuxDictionary& parameters) {
  parameters = NewPrivateDictionary();
  const CJuxValue definitions = action.GetAttribute(transaction, *JuxRef_clientparameters());
  std::uint32_t position = 0;
  for (const CJuxValue* item = JuxLib::CJuxValueArray::GetData(definitions);
       item != JuxLib::ValueArrayEnd(definitions); ++item) {
    const CJuxAggregate definition = CJuxAggregate::FromValue(*item);
    const CJuxObject type =
        CJuxObject::FromValue(definition.GetAttributeValue(*JuxRef_paramdefinition(), 0));
    const CJuxValue name = definition.GetAttributeValue(*JuxRef_paramname(), 0);
    const bool multiple = definition.GetAttributeValue(*JuxRef_paramflag(), 0).ToBoolean();
    const CJuxValue values = JuxLib::GetParameter(method, ++position, type);
    const char* key = JuxLib::CJuxString::GetChars(name);
    HRESULT hr =
        parameters.SetEntry(key, ConvertClientActionParameter(transaction, type, multiple, values));
    if (SUCCEEDED(hr)) hr = parameters.SetTypeOrAttributeDefinition(key, type);
    if (SUCCEEDED(hr)) hr = parameters.SetMultiple(key, multiple);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

// The thread's running request: its newest engine state, when its call
// value is the request object.
EngineState* RunningRequest() {
  EngineState* state = GetEngineStateCache()->top;
  if (state == nullptr || state->GetCallValue().GetTag() != JuxLib::JuxTag::kInterface) {
    return nullptr;
  }
  return state;
}

}  // namespace

HRESULT MakeClientActionRequest(const JuxLib::CJuxTransaction& transaction,
                                const JuxLib::CJuxMethod& method, const CJuxValue& phase,
                                CJuxDictionary& request) {
  const CJuxObject action = JuxLib::GetMethodAction(method);
  request = NewPrivateDictionary();
  HRESULT hr = request.SetEntryValue("clientaction", action.GetSimpleReference());
  if (SUCCEEDED(hr) && JuxLib::HasValue(phase)) {
    hr = request.SetEntryValue("executionphase", JuxLib::CJuxInteger::FromInt64(phase.ToInteger()));
  }
  CJuxDictionary parameters;
  if (SUCCEEDED(hr)) hr = MakeParameters(transaction, method, action, parameters);
  if (SUCCEEDED(hr)) hr = request.SetEntryValue("parameters", parameters);
  return hr;
}

HRESULT HandleClientAction(const JuxLib::CJuxTransaction& transaction,
                           const JuxLib::CJuxMethod& method, const CJuxValue& phase) {
  const HRESULT call_kind = JuxLib::CJuxRuntime::BootStatic();
  CJuxDictionary request;
  if (const HRESULT made = MakeClientActionRequest(transaction, method, phase, request);
      FAILED(made)) {
    return made;
  }
  const CJuxObject& application = *JuxRef_PageLoad();
  EngineState* state = RunningRequest();
  if (state == nullptr || !JuxLib::HasValue(application)) {
    // The browser asked for it, so a silent success would hide the loss.
    WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, "ovtzirk", __LINE__,
                          "HandleClientAction: no running request, client action %s not run",
                          JuxLib::CJuxString::GetChars(request.GetEntryValue("clientaction")));
    return S_OK;
  }
  APPControl adapter;
  if (const HRESULT attached = adapter.AttachValue(state->GetCallValue()); FAILED(attached)) {
    return attached;
  }
  EngineStack frame(state->GetCurrentFrameSlot(), call_kind, transaction, &adapter, application,
                    JuxLib::CJuxValueArray(), request);
  frame.enter_kind = JuxLib::CJuxEnum::FromInt64(kStepExecute);
  CJuxValue continuation = JuxLib::CJuxEnum::FromInt64(kLeaveToNext);
  return frame.Process(JuxLib::GetMethodAction(method), CJuxValue(), continuation);
}

#include "entry/startstop/requestcontextusecases.h"

#include "entry/startstop/parameterfailure.h"
#include "h/engineevents.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/privatedictionary.h"
#include "input/numberlist.h"
#include "juxlib/juxruntime.h"
#include "request/appcontrol.h"
#include "state/enginestatecache.h"
#include "steps/engineutilities/stackframesrecord.h"
#include "steps/state/engstate.h"

#include <string>
#include <vector>

using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

namespace {

EngineState* TopState() { return GetEngineStateCache()->top; }

// The request data of the running request; null when none runs or it has
// no control.
CZIRKControl* RunningRequest() {
  EngineState* state = TopState();
  return state != nullptr ? state->GetAppControl().DataControl() : nullptr;
}

bool ReadFlag(const CJuxMethod& method, std::uint32_t index, CJuxValue& value) {
  value = JuxLib::GetParameterValue(method, index, *JuxRef_Boolean());
  return value.ToBoolean();
}

StackFrameRecord RecordOf(const EngineStack& frame) {
  StackFrameRecord record;
  record.application = frame.current_application;
  record.step = frame.current_step;
  record.view = frame.current_view;
  record.object = frame.object;
  record.index_path = JuxLib::CJuxString::FromCStr(JoinNumberList(frame.index_path).c_str());
  record.path_depth = JuxLib::CJuxInteger::FromInt64(frame.path_depth);
  return record;
}

}  // namespace

OVT_EXPORT HRESULT OVTZIRKGetContext(CJuxObject*, CJuxTransaction*, CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  const EngineState* state = TopState();
  return JuxLib::SetParameter(*method, 1, CJuxObject(),
                              state != nullptr ? state->GetCallValue() : CJuxValue());
}

OVT_EXPORT HRESULT OVTZIRKSetContext(CJuxObject*, CJuxTransaction*, CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  const CJuxValue replacement = JuxLib::GetParameterValue(*method, 1, *JuxRef_Interface());
  if (HRESULT failed = ParameterFailure(replacement); FAILED(failed)) return failed;
  CJuxValue previous;
  if (EngineState* state = TopState()) {
    previous = state->GetCallValue();
    state->SetCallValue(replacement);
  }
  return JuxLib::SetParameter(*method, 2, CJuxObject(), previous);
}

OVT_EXPORT HRESULT OVTZIRKSetErrorApplication(CJuxObject*, CJuxTransaction*, CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  const CJuxValue application = JuxLib::GetParameterValue(*method, 1, *JuxRef_ObjectRef());
  const CJuxValue arguments = JuxLib::GetParameterValue(*method, 2, *JuxRef_Dictionary());
  if (HRESULT failed = FirstParameterFailure(application, arguments); FAILED(failed)) {
    return failed;
  }
  if (CZIRKControl* request = RunningRequest()) {
    request->ErrorApplication() = application;
    request->ErrorApplicationArguments() = arguments;
  }
  return S_OK;
}

OVT_EXPORT HRESULT OVTZIRKSetSound(CJuxObject*, CJuxTransaction*, CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  const CJuxValue sound = JuxLib::GetParameterValue(*method, 1);
  CZIRKControl* request = RunningRequest();
  if (request != nullptr && JuxLib::HasValue(sound)) request->Sound() = sound;
  return S_OK;
}

OVT_EXPORT HRESULT OVTZIRKQueueEvent(CJuxObject*, CJuxTransaction*, CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  const CJuxValue name = JuxLib::GetParameterValue(*method, 1, *JuxRef_String());
  const CJuxValue argument = JuxLib::GetParameterValue(*method, 2, *JuxRef_String());
  CJuxValue focus_value;
  CJuxValue refresh_value;
  CJuxValue always_value;
  const bool focus = ReadFlag(*method, 3, focus_value);
  const bool refresh = ReadFlag(*method, 4, refresh_value);
  const bool always = ReadFlag(*method, 5, always_value);
  if (HRESULT failed =
          FirstParameterFailure(name, argument, focus_value, refresh_value, always_value);
      FAILED(failed)) {
    return failed;
  }
  EngineState* state = TopState();
  if (state == nullptr) return E_UNEXPECTED;
  APPControl& adapter = state->GetAppControl();
  if (!refresh) {
    if (const HRESULT marked = adapter.MarkScriptWithoutRefresh(); FAILED(marked)) return marked;
    if (const HRESULT marked = adapter.MarkActionWithoutRefresh(); FAILED(marked)) return marked;
  }
  return adapter.QueueEvent(name, argument, focus, always);
}

OVT_EXPORT HRESULT OVTZIRKAddJavaScript(CJuxObject*, CJuxTransaction* transaction,
                                        CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  const CJuxValue object = JuxLib::GetParameterValue(*method, 1, *JuxRef_ObjectRef());
  const CJuxValue arguments = JuxLib::GetParameterValue(*method, 2, *JuxRef_Dictionary());
  if (HRESULT failed = FirstParameterFailure(object, arguments); FAILED(failed)) return failed;
  if (JuxLib::IsEmptyValue(object)) return S_OK;
  EngineState* state = TopState();
  if (state == nullptr || !JuxLib::HasValue(state->GetCallValue())) return S_OK;
  APPControl adapter;
  if (HRESULT attached = adapter.AttachValue(state->GetCallValue()); FAILED(attached)) {
    return attached;
  }
  JuxLib::CJuxDictionary global;
  if (arguments.GetTag() == JuxLib::JuxTag::kDictionary) {
    if (const HRESULT taken = global.Assign(arguments); FAILED(taken)) return taken;
  } else {
    global = NewPrivateDictionary();
  }
  EngineStack frame(state->GetCurrentFrameSlot(), JuxLib::CJuxRuntime::BootStatic(), *transaction,
                    &adapter, CJuxObject::FromValue(object), JuxLib::CJuxValueArray(), global);
  frame.enter_kind = JuxLib::CJuxEnum::FromInt64(kStepExecute);
  CJuxValue continuation = JuxLib::CJuxEnum::FromInt64(kLeaveToNext);
  return frame.Process(object, CJuxValue(), continuation);
}

OVT_EXPORT HRESULT OVTZIRKStartUseCase(CJuxObject*, CJuxTransaction*, CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  const CJuxValue name = JuxLib::GetParameterValue(*method, 1, *JuxRef_String());
  if (HRESULT failed = ParameterFailure(name); FAILED(failed)) return failed;
  const char* text = JuxLib::CJuxString::GetChars(name);
  const EngineState* state = TopState();
  if (state == nullptr || !JuxLib::HasValue(state->GetCallValue())) {
    GetEngineTelemetryModule().SendText(kEventUseCase, kTelemetryLevelRequest, kTelemetrySingle,
                                        text);
    return S_OK;
  }
  APPControl adapter;
  if (HRESULT attached = adapter.AttachValue(state->GetCallValue()); FAILED(attached)) {
    return attached;
  }
  return adapter.HistorySetUseCase(text, true, true);
}

OVT_EXPORT HRESULT OVTZIRKGetStackFrames(CJuxObject*, CJuxTransaction*, CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  std::vector<CJuxValue> frames;
  if (const EngineState* state = TopState()) {
    for (const EngineStack* frame = state->GetTopFrame(); frame != nullptr;
         frame = frame->GetPreviousFrame()) {
      frames.push_back(GetStackFramesRecord(RecordOf(*frame)));
    }
  }
  return JuxLib::SetParameter(
      *method, 1, CJuxObject(),
      JuxLib::CJuxValueArray::FromValues(frames.data(), static_cast<std::uint32_t>(frames.size())));
}

OVT_EXPORT HRESULT OVTZIRKGetPostCommitUIParameters(CJuxObject*, CJuxTransaction*,
                                                    CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  // Read as the setter stored them.
  CJuxValue first = JuxLib::GetParameterValue(*method, 1);
  CJuxValue second = JuxLib::GetParameterValue(*method, 2);
  CJuxValue third;
  if (EngineState* state = TopState()) {
    state->FindUIParameters(first, second, third);
  } else {
    first = second = CJuxValue();
  }
  HRESULT result = JuxLib::SetParameter(*method, 1, CJuxObject(), first);
  if (SUCCEEDED(result)) result = JuxLib::SetParameter(*method, 2, CJuxObject(), second);
  if (SUCCEEDED(result)) result = JuxLib::SetParameter(*method, 3, CJuxObject(), third);
  return result;
}

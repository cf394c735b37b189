#include "entry/module/asyncexec.h"

#include "entry/localrendering/privaterun.h"
#include "h/engineerror.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/result.h"
#include "state/asyncjobpool.h"

#include <fmt/format.h>

#include <string>

using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

namespace {

// Passes when the method that called the running one is the kernel's
// SetResourceDirectory; else sets ErrNotPermitted naming the running action.
HRESULT CheckExecAsyncCaller() {
  const CJuxMethod caller = JuxLib::CJuxRuntime::GetCallerMethod();
  if (caller.GetImp() != nullptr && caller.GetImp()->action.GetID() == JuxId_SetResourceDirectory) {
    return S_OK;
  }
  const CJuxMethod current = JuxLib::CJuxRuntime::GetCurrentMethod();
  const std::string action =
      current.GetImp() != nullptr ? current.GetImp()->action.GetReference().GetChars() : "";
  return JuxLib::CJuxResult().SetError(*JuxRef_ErrNotPermitted(), action);
}

// The reference text of `state` in the step-state enumeration; its number
// when the enumeration has no such entry.
std::string StepStateText(const CJuxTransaction& transaction, std::int64_t state) {
  const JuxLib::CJuxValueArray states =
      ObjectGetAggregateList_enumentries(*JuxRef_StepState(), transaction);
  for (std::uint32_t i = 0; i < states.GetValueCount(); ++i) {
    const JuxLib::CJuxAggregate entry = JuxLib::CJuxAggregate::FromValue(states.GetData()[i]);
    if (entry.GetAttributeValue(*JuxRef_enumvalue(), 0).ToInteger() == state) {
      return AggregateGetString_enumreference(entry).GetChars();
    }
  }
  return std::to_string(state);
}

// An in-service run ends only when its application went through to the
// next step: the state 4 as a number.
bool RanToItsEnd(const CJuxValue& end_state) {
  const JuxLib::JuxTag tag = end_state.Scalar().GetTag();
  return (tag == JuxLib::JuxTag::kInteger || tag == JuxLib::JuxTag::kEnum) &&
         end_state.Scalar().ToInteger() == kLeaveToNext;
}

}  // namespace

OVT_EXPORT HRESULT OVTZIRKExecAsync(CJuxObject*, CJuxTransaction*, CJuxMethod* method) {
  if (HRESULT hr = CheckExecAsyncCaller(); FAILED(hr)) return hr;
  if (method == nullptr) return E_POINTER;
  const CJuxValue job = JuxLib::GetParameter(*method, 1);
  if (!job.IsArray() && !JuxLib::HasValue(job)) return E_INVALIDARG;
  ComPtr<IAJobStatus> status;
  if (HRESULT hr = PutAsyncJob(JuxLib::GetInterface(*method, 1).GetInterface(), status.Put());
      FAILED(hr)) {
    return hr;
  }
  return JuxLib::SetParameter(*method, 2, CJuxObject(),
                              JuxLib::CJuxInterface::FromPointer(status.Get()));
}

OVT_EXPORT HRESULT OVTZIRKExecInService(CJuxObject* object, CJuxTransaction* transaction,
                                        CJuxMethod* method) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  const JuxLib::CJuxDictionary arguments =
      JuxLib::CJuxDictionary::FromValue(JuxLib::GetParameterValue(*method, 1));
  PrivateRun run(S_OK, *transaction, *object, arguments);
  if (FAILED(run.Status())) return run.Status();
  CJuxValue end_state = JuxLib::CJuxEnum::FromInt64(kLeaveToNext);
  if (HRESULT hr = run.Root().Process(*object, JuxLib::CJuxAggregate(), end_state); FAILED(hr)) {
    return hr;
  }
  if (RanToItsEnd(end_state)) return S_OK;
  return ReportEngineError(WytGuiBase::AnsiStr(fmt::format(
      "Incomplete sequence {}", StepStateText(*transaction, end_state.Scalar().ToInteger()))));
}

#include "entry/usecases/selectionusecase.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "request/appcontrol.h"
#include "request/zirkcontrol.h"
#include "state/enginestatecache.h"
#include "steps/state/engstate.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

constexpr std::uint32_t kSelectionRecord = 1;
constexpr std::uint32_t kLastSelected = 2;

HRESULT UpdateRecord(CJuxTransaction& transaction, CJuxAggregate& record, const CJuxValue& called,
                     const CJuxValue& owner, const CJuxValueArray& selected) {
  HRESULT hr = AggregateSet_ctxobject(record, called);
  if (SUCCEEDED(hr)) hr = AggregateSet_ctxview(record, owner);
  if (SUCCEEDED(hr)) hr = AggregateSet_ctxselection(record, selected);
  if (SUCCEEDED(hr)) hr = record.SetAttribute(*JuxRef_ctxcolumn(), CJuxValueArray());
  if (SUCCEEDED(hr)) {
    hr = transaction.SetVariableValue(*JuxRef_TxVarCallContext(), kSelectionRecord,
                                      *JuxRef_CallContext(), record);
  }
  return hr;
}

// The request of the engine state running on this thread takes the owner
// and the flag. S_OK without a running request.
HRESULT HandToRequest(const CJuxValue& owner, bool remember) {
  const EngineState* state = GetEngineStateCache()->top;
  if (state == nullptr || !JuxLib::HasValue(state->GetCallValue())) return S_OK;
  ControlAccessHolder holder;
  const HRESULT hr = holder.AttachValue(state->GetCallValue());
  if (SUCCEEDED(hr) && holder.GetControl() != nullptr) {
    holder.GetControl()->SetSelection(owner, remember);
  }
  return hr;
}

}  // namespace

OVT_EXPORT HRESULT OVTZIRKSetSelection(CJuxObject* object, CJuxTransaction* transaction,
                                       CJuxMethod* method) {
  if (method == nullptr || transaction == nullptr) return E_POINTER;
  const CJuxValue owner = JuxLib::GetParameterValue(*method, 1, *JuxRef_ObjectRef());
  CJuxValueArray selected;
  if (const HRESULT read = selected.Assign(JuxLib::GetParameter(*method, 2, *JuxRef_ObjectList()));
      FAILED(read)) {
    return read;
  }
  const bool remember = JuxLib::GetParameterValue(*method, 3).Scalar().ToBoolean();
  CJuxAggregate record = CJuxAggregate::FromValue(transaction->GetVariableValue(
      *JuxRef_TxVarCallContext(), kSelectionRecord, *JuxRef_CallContext()));
  JuxLib::CJuxRuntime::BootStatic();
  if (!JuxLib::HasValue(record))
    record = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_CallContext());

  const CJuxValue called = object != nullptr ? CJuxValue(*object) : CJuxValue();
  HRESULT hr = S_OK;
  if (selected.GetCount() > 0 && JuxLib::HasValue(record)) {
    hr = UpdateRecord(*transaction, record, called, owner, selected);
  }
  if (JuxLib::HasValue(called) && SUCCEEDED(hr)) {
    hr = transaction->SetVariableValue(*JuxRef_TxVarCallContext(), kLastSelected,
                                       *JuxRef_ObjectRef(), called);
  }
  // The hand-off runs whatever happened to the record, but does not hide an
  // earlier failure.
  if (selected.GetCount() > 0 || JuxLib::HasValue(owner)) {
    const HRESULT handed = HandToRequest(owner, remember);
    if (SUCCEEDED(hr)) hr = handed;
  }
  return hr;
}

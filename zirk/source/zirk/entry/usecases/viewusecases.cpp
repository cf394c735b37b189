/*
 * Translates kernel parameters into the input of GenerateView and ReadViewResults. Both entry
 * points attach a local APPControl to the request of parameter 1, build a CallRecord over it, fill
 * the input and hand over. The object is parameter 3 and the index path parameter 4 in both, but
 * the view is parameter 7 when generating and 8 when reading, where 7 holds the view scope.
 */
#include "entry/usecases/viewusecases.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "request/appcontrol.h"
#include "steps/flow/viewcalls.h"
#include "steps/viewsteps/callrecord.h"
#include "steps/viewsteps/readviewresults.h"

using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

namespace {

// The request object of parameter 1: an interface value, else nothing.
CJuxValue RequestParameter(const CJuxMethod& method) {
  const CJuxValue value = JuxLib::GetParameterValue(method, 1);
  return value.Scalar().GetTag() == JuxLib::JuxTag::kInterface ? value : CJuxValue();
}

// The record of the view step over the attached adapter.
CallRecord MakeRecord(const CJuxTransaction& transaction, const CJuxMethod& method,
                      APPControl& adapter, std::uint32_t view_index) {
  CallRecord record;
  record.call_kind = JuxLib::CJuxRuntime::BootStatic();
  record.transaction = transaction;
  record.object =
      CJuxObject::FromValue(JuxLib::GetParameterValue(method, 3, *JuxRef_ObjectRef()).Scalar());
  // Only the address is stored, so the caller's adapter must outlive the record.
  record.adapter = &adapter;
  record.view = CJuxObject::FromValue(
      JuxLib::GetParameterValue(method, view_index, *JuxRef_ObjectRef()).Scalar());
  return record;
}

}  // namespace

OVT_EXPORT HRESULT OVTZIRKGenerateView(CJuxObject*, CJuxTransaction* transaction,
                                       CJuxMethod* method) {
  if (method == nullptr || transaction == nullptr) return E_POINTER;
  APPControl adapter;
  if (const HRESULT attached = adapter.AttachValue(RequestParameter(*method)); FAILED(attached)) {
    return attached;
  }
  const CallRecord record = MakeRecord(*transaction, *method, adapter, 7);
  ViewCallInput input;
  input.values = JuxLib::GetParameterValue(*method, 5, *JuxRef_Dictionary());
  input.variables = JuxLib::GetParameterValue(*method, 6, *JuxRef_Dictionary());
  input.index_path = JuxLib::GetParameter(*method, 4, *JuxRef_IntegerList());
  // No parameter carries an overlay path, so the view runs with an empty one.
  input.overlay_path = JuxLib::CJuxValueArray();
  return GenerateView(record, input);
}

OVT_EXPORT HRESULT OVTZIRKReadViewResults(CJuxObject*, CJuxTransaction* transaction,
                                          CJuxMethod* method) {
  if (method == nullptr || transaction == nullptr) return E_POINTER;
  APPControl adapter;
  if (const HRESULT attached = adapter.AttachValue(RequestParameter(*method)); FAILED(attached)) {
    return attached;
  }
  const CallRecord record = MakeRecord(*transaction, *method, adapter, 8);
  ViewReadInput input;
  input.state = JuxLib::GetParameterValue(*method, 5, *JuxRef_Dictionary());
  input.scope = JuxLib::GetParameterValue(*method, 6, *JuxRef_Dictionary());
  input.view_scope = JuxLib::GetParameterValue(*method, 7, *JuxRef_Dictionary());
  input.index_path = JuxLib::GetParameter(*method, 4, *JuxRef_IntegerList());
  input.overlay_path = JuxLib::CJuxValueArray();
  ViewResult result;
  // The result is initialised before the read and cleared after it whether the read succeeds or
  // fails. A return added in between would skip ClearViewResult.
  InitViewResult(result);
  ViewAnswer answer;
  const HRESULT read = ReadViewResults(record, input, result, answer);
  // Parameter 9 is written only when the read succeeded and left a code; otherwise it keeps what
  // the caller put there.
  if (SUCCEEDED(read) && JuxLib::HasValue(result.code)) {
    JuxLib::SetParameter(*method, 9, *JuxRef_Integer(),
                         JuxLib::CJuxInteger::FromInt64(answer.next));
  }
  ClearViewResult(result);
  return read;
}

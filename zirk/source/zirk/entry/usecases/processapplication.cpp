// OVTZIRKProcessApplication: the kernel runs an application for an object
// inside the request that calls it, in a transaction of its own that starts
// with the caller's transaction variables.
#include "entry/usecases/stepusecases.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "request/appcontrol.h"
#include "state/enginestatecache.h"
#include "steps/clientactions/argumentdictionary.h"
#include "steps/state/engstate.h"

#include <utility>

using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

namespace {

// The new transaction gets the caller's transaction variables.
HRESULT CarryVariables(const CJuxTransaction& from, const CJuxTransaction& to) {
  const CJuxObject user = JuxLib::CJuxRuntime::GetCurrentUser();
  CJuxValue variables = JuxLib::CJuxValueArray();
  if (HRESULT saved = ObjectCallAction_SaveTransactionVariables(user, from, variables);
      FAILED(saved)) {
    return saved;
  }
  return ObjectCallAction_RestoreTransactionVariables(user, to, variables);
}

// What the application runs over: parameter 2 and 3, or, without a valid
// application, the call the request keeps for a later run.
struct ApplicationRun {
  CJuxValue application;
  CJuxValue index_path = JuxLib::CJuxValueArray();
  CJuxValue dictionary;
};

HRESULT ReadRun(const CJuxTransaction& transaction, const CJuxMethod& method, CZIRKControl* request,
                ApplicationRun& run) {
  run.application = JuxLib::GetParameterValue(method, 2, *JuxRef_ObjectRef());
  const CJuxValue arguments = JuxLib::GetParameterValue(method, 3);
  if (arguments.GetTag() == JuxLib::JuxTag::kDictionary) {
    run.dictionary = arguments;
  } else if (arguments.GetTag() == JuxLib::JuxTag::kString) {
    run.dictionary = ParseArgumentText(transaction, JuxLib::CJuxString::GetChars(arguments),
                                       ArgumentSource::kModel);
  }
  if (run.application.GetTag() != JuxLib::JuxTag::kObject && request != nullptr) {
    CJuxTransaction kept;
    // With no call kept the run stays as the parameters give it.
    DropResult("taking the pending call",
               request->PendingCall().Take(run.application, run.index_path, run.dictionary, kept));
  }
  // The run changes a dictionary of its own, never the caller's.
  JuxLib::CJuxDictionary own = JuxLib::HasValue(run.dictionary)
                                   ? JuxLib::CJuxDictionary::FromValue(run.dictionary)
                                   : JuxLib::CJuxDictionary::Create();
  if (const HRESULT split = own.Split(); FAILED(split)) return split;
  run.dictionary = own;
  return S_OK;
}

// Keeps the request from writing a page of its own while the application
// runs; its request kind comes back at the end.
class NoOutputScope {
 public:
  explicit NoOutputScope(CZIRKControl* request)
      : request_(request),
        kind_(request != nullptr ? request->GetResponseKind() : CZIRKControl::kXhrRequest) {
    if (request_ != nullptr) request_->SetResponseKind(CZIRKControl::kNoOutput);
  }
  ~NoOutputScope() {
    if (request_ != nullptr) request_->SetResponseKind(kind_);
  }
  NoOutputScope(const NoOutputScope&) = delete;
  NoOutputScope& operator=(const NoOutputScope&) = delete;

 private:
  CZIRKControl* const request_;
  const CZIRKControl::ResponseKind kind_;
};

}  // namespace

OVT_EXPORT HRESULT OVTZIRKProcessApplication(CJuxObject*, CJuxTransaction* transaction,
                                             CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  APPControl adapter;
  HRESULT result = adapter.AttachValue(JuxLib::GetParameterValue(*method, 1, *JuxRef_Interface()));
  const HRESULT runtime = JuxLib::CJuxRuntime::BootStatic();
  const CJuxTransaction own(CJuxTransaction::kCreateNew);
  if (SUCCEEDED(result)) result = CarryVariables(*transaction, own);
  CZIRKControl* request = adapter.GetControl();
  ApplicationRun run;
  // The pending call is taken also when the request fails.
  const HRESULT read = ReadRun(*transaction, *method, request, run);
  if (SUCCEEDED(result)) result = read;
  const NoOutputScope no_output(request);
  if (FAILED(result)) return result;
  // A page request's letter while it runs; the caller's comes back.
  EngineCacheRef<EngineStateCache> record = GetEngineStateCache();
  const char caller_operation = std::exchange(record->operation, 'V');
  {
    EngineState state(
        runtime, own,
        JuxLib::CJuxInterface::FromPointer(request != nullptr ? request->AsUnknown() : nullptr),
        CJuxObject::FromValue(run.application), run.index_path, run.dictionary);
    result = state.ProcessRequest(CJuxValue(), CJuxValue());
  }
  record->operation = caller_operation;
  return result;
}

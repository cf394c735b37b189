// The kernel's calls into the running request besides its steps: the
// transaction use cases and the client actions.
#include "entry/usecases/stepusecases.h"
#include "steps/clientactions/clientaction.h"
#include "steps/scopes/transactionscope.h"

using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;

namespace {

// Shared body of the three client action use cases, which differ only in the phase they pass. Both
// pointers are tested here because the handler takes references.
HRESULT RunClientAction(CJuxTransaction* transaction, CJuxMethod* method,
                        const JuxLib::CJuxValue& phase) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  return HandleClientAction(*transaction, *method, phase);
}

// The execution phases of the client actions that give one.
constexpr std::int64_t kPhaseImmediate = 1;
// Passed on as an enum value, like the immediate phase.
constexpr std::int64_t kPhaseAfterRender = 2;

}  // namespace

// Ignores the object and the method, so only a null transaction is refused; otherwise the result
// is that of the abort itself.
OVT_EXPORT HRESULT OVTZIRKAbort(CJuxObject*, CJuxTransaction* transaction, CJuxMethod*) {
  return transaction != nullptr ? transaction->Abort() : E_POINTER;
}

OVT_EXPORT HRESULT OVTZIRKCommit(CJuxObject*, CJuxTransaction* transaction, CJuxMethod*) {
  return transaction != nullptr ? transaction->Commit() : E_POINTER;
}

// Hands the transaction to AbortRootTransaction instead of calling Abort on it directly, which is
// the one difference from OVTZIRKAbort.
OVT_EXPORT HRESULT OVTZIRKAbortRoot(CJuxObject*, CJuxTransaction* transaction, CJuxMethod*) {
  return transaction != nullptr ? AbortRootTransaction(*transaction) : E_POINTER;
}

OVT_EXPORT HRESULT OVTZIRKHandleClientAction(CJuxObject*, CJuxTransaction* transaction,
                                             CJuxMethod* method) {
  // A blank phase tells the handler that the kernel named none.
  return RunClientAction(transaction, method, JuxLib::CJuxValue());
}

OVT_EXPORT HRESULT OVTZIRKHandleClientActionImmediate(CJuxObject*, CJuxTransaction* transaction,
                                                      CJuxMethod* method) {
  // The phase is fixed by the choice of export; the method's parameters pass through unchanged.
  return RunClientAction(transaction, method, JuxLib::CJuxEnum::FromInt64(kPhaseImmediate));
}

OVT_EXPORT HRESULT OVTZIRKHandleClientActionAfterRender(CJuxObject*, CJuxTransaction* transaction,
                                                        CJuxMethod* method) {
  return RunClientAction(transaction, method, JuxLib::CJuxEnum::FromInt64(kPhaseAfterRender));
}

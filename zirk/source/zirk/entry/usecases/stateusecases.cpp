#include "entry/usecases/stateusecases.h"

#include "appstate/returnedstatepart.h"
#include "appstate/stateserviceconfig.h"
#include "appstate/transactionstate.h"
#include "h/droppedresult.h"
#include "h/engineerror.h"
#include "h/juxrefs.h"
#include "request/appcontrol.h"
#include "steps/state/runningrequest.h"

#include <string>

using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;

namespace {

// The running request's control, as the use cases find it.
struct RunningControl {
  // S_OK with a control; S_FALSE when no request runs or its object is no
  // request object ("cannot access control" reported); E_POINTER when it
  // hands out no control.
  HRESULT status = S_FALSE;
  CZIRKControl* control = nullptr;
};

RunningControl FindRunningControl(APPControl& adapter) {
  const HRESULT attached = AttachRunningRequest(adapter);
  if (attached == S_FALSE) {
    DropResult("the generic engine error", ReportEngineErrorText("cannot access control"));
  }
  CZIRKControl* control = adapter.DataControl();
  if (attached != S_OK) return {S_FALSE, nullptr};
  return {control != nullptr ? S_OK : E_POINTER, control};
}

std::string ReadString(const CJuxMethod& method, std::uint32_t index) {
  return JuxLib::CJuxString::GetChars(JuxLib::GetParameterValue(method, index));
}

HRESULT SetString(CJuxMethod& method, std::uint32_t index, const std::string& text) {
  return JuxLib::SetParameter(method, index, *JuxRef_String(),
                              JuxLib::CJuxString::FromCStr(text.c_str()));
}

// Runs `operation` with the running control; S_OK without a request.
template <class Operation>
HRESULT WithRunningControl(Operation operation) {
  APPControl adapter;
  const RunningControl running = FindRunningControl(adapter);
  if (running.status != S_OK) return running.status == S_FALSE ? S_OK : running.status;
  return operation(running.control);
}

}  // namespace

OVT_EXPORT HRESULT OVTZIRKBackupStateTransaction(CJuxObject*, CJuxTransaction* transaction,
                                                 CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  APPControl adapter;
  const RunningControl running = FindRunningControl(adapter);
  std::string output;
  HRESULT status = running.status;
  if (status == S_OK) {
    status = BackupStateTransaction(running.control, *transaction, output, false);
  }
  const HRESULT set = SetString(*method, 1, output);
  return FAILED(status) ? status : set;
}

OVT_EXPORT HRESULT OVTZIRKRestoreStateTransaction(CJuxObject*, CJuxTransaction* transaction,
                                                  CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  return WithRunningControl([&](CZIRKControl* control) {
    const bool restore_flag = JuxLib::GetParameterValue(*method, 2).ToBoolean();
    std::string restored;
    return RestoreStateTransaction(control, *transaction, ReadString(*method, 1), restored,
                                   restore_flag);
  });
}

OVT_EXPORT HRESULT OVTZIRKCleanupState(CJuxObject*, CJuxTransaction* transaction,
                                       CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  return WithRunningControl([&](CZIRKControl* control) {
    return CleanupState(control, *transaction, ReadString(*method, 1), true, true);
  });
}

OVT_EXPORT HRESULT OVTZIRKKeepAliveState(CJuxObject*, CJuxTransaction* transaction,
                                         CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  return WithRunningControl([&](CZIRKControl* control) {
    return KeepAliveState(control, *transaction, ReadString(*method, 1));
  });
}

OVT_EXPORT HRESULT OVTZIRKOpenTransactionVariables(CJuxObject*, CJuxTransaction* transaction,
                                                   CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  StateServiceSettings settings;
  if (HRESULT read = GetStateServiceSettings(nullptr, *transaction, settings); FAILED(read)) {
    return read;
  }
  std::string page_id;
  std::string text;
  std::string date;
  if (HRESULT opened = OpenStatePart(StatePart::kS5, TagValidity(settings.transaction_validity),
                                     page_id, ReadString(*method, 1), text, date);
      FAILED(opened)) {
    return opened;
  }
  return SetString(*method, 2, text);
}

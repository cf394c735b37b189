#include "resources/dispatchers/runningcontrol.h"

#include "com/comptr.h"
#include "h/contract/controlinterfaces.h"
#include "h/engineerror.h"
#include "request/zirkcontrol.h"
#include "state/enginestatecache.h"
#include "steps/state/engstate.h"

HRESULT FindRunningControl(CZIRKControl*& control) {
  control = nullptr;
  const EngineState* state = GetEngineStateCache()->top;
  if (state == nullptr || JuxLib::IsNullValue(state->GetCallValue())) return S_FALSE;
  JuxLib::CJuxInterface request;
  ComPtr<IOVTZIRKControlAccess> access;
  // A call value that is no interface gives no access to a control.
  if (SUCCEEDED(request.Assign(state->GetCallValue().GetScalarEx())) &&
      request.GetInterface() != nullptr) {
    request.GetInterface()->QueryInterface(IOVTZIRKControlAccess::kIid, access.PutVoid());
  }
  if (!access) return ReportEngineErrorText("cannot access control");
  const HRESULT result = access->GetControl(&control);
  if (control != nullptr && control->GetOuterControl() != nullptr) {
    control = control->GetOuterControl();
  }
  return result;
}

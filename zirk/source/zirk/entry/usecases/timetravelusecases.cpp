/*
 * Reports and ends time travel on the control of the thread's running request, reached through a
 * local APPControl that AttachRunningRequest fills. A failed attach is returned unchanged, S_OK
 * gives a control to work on, and another success code counts as no running request.
 */
#include "entry/usecases/timetravelusecases.h"

#include "h/juxrefs.h"
#include "request/appcontrol.h"
#include "steps/state/runningrequest.h"

using JuxLib::CJuxValue;

OVT_EXPORT HRESULT OVTZIRKIsInTimeTravel(JuxLib::CJuxObject*, JuxLib::CJuxTransaction*,
                                         JuxLib::CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  APPControl adapter;
  const HRESULT attached = AttachRunningRequest(adapter);
  if (FAILED(attached)) return attached;
  CZIRKControl* control = attached == S_OK ? adapter.DataControl() : nullptr;
  const bool in_time_travel = control != nullptr && control->IsInTimeTravel();
  // Flag and date are read separately, so a control that holds a date without the flag answers
  // false together with that date.
  const CJuxValue date = control != nullptr ? control->GetTimeTravelDate() : CJuxValue();
  if (const HRESULT hr = JuxLib::SetParameter(*method, 1, *JuxRef_Boolean(),
                                              JuxLib::CJuxBoolean::FromBool(in_time_travel));
      FAILED(hr)) {
    return hr;
  }
  return JuxLib::SetParameter(*method, 2, *JuxRef_DateTime(), date);
}

OVT_EXPORT HRESULT OVTZIRKEndTimeTravel(JuxLib::CJuxObject*, JuxLib::CJuxTransaction*,
                                        JuxLib::CJuxMethod*) {
  APPControl adapter;
  const HRESULT attached = AttachRunningRequest(adapter);
  if (attached != S_OK) return SUCCEEDED(attached) ? S_OK : attached;
  if (CZIRKControl* control = adapter.DataControl()) control->EndTimeTravel();
  return S_OK;
}

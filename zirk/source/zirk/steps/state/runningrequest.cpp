#include "steps/state/runningrequest.h"

#include "request/appcontrol.h"
#include "state/enginestatecache.h"
#include "steps/state/engstate.h"

HRESULT AttachRunningRequest(APPControl& adapter) {
  const EngineState* state = GetEngineStateCache()->top;
  if (state == nullptr || JuxLib::IsEmptyValue(state->GetCallValue())) return S_FALSE;
  return adapter.AttachValue(state->GetCallValue());
}

#include "steps/engstate.h"

using JuxLib::CJuxValue;

// Filled in with the request state restore.
HRESULT EngineState::RestoreRequestState(const CJuxValue&, const CJuxValue&, bool* new_start) {
  *new_start = true;
  return S_OK;
}

HRESULT EngineState::ApplyTraceSetting() { return S_OK; }

#include "steps/currentcontrolvalue.h"

#include "state/enginestatecache.h"
#include "steps/engstate.h"

JuxLib::CJuxValue GetCurrentControlValue() {
  const EngineState* state = GetEngineStateCache()->top;
  return state != nullptr ? state->GetCallValue() : JuxLib::CJuxValue();
}

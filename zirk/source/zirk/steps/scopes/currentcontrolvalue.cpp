/*
 * Looks up the newest engine state on each call instead of holding one.
 */
#include "steps/scopes/currentcontrolvalue.h"

#include "state/enginestatecache.h"
#include "steps/state/engstate.h"

JuxLib::CJuxValue GetCurrentControlValue() {
  const EngineState* state = GetEngineStateCache()->top;
  return state != nullptr ? state->GetCallValue() : JuxLib::CJuxValue();
}

#include "steps/viewcalls.h"

// Filled in with the view calls.
HRESULT GenerateFatalError(HRESULT, const JuxLib::CJuxTransaction&, const JuxLib::CJuxObject&,
                           APPControl&, HRESULT failure) {
  return failure;
}

HRESULT RunErrorApplication(APPControl&, HRESULT failure) { return failure; }

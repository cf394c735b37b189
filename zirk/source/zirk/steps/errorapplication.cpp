#include "steps/viewcalls.h"

// Filled in once the request keeps its error application.
HRESULT RunErrorApplication(APPControl&, HRESULT failure) { return failure; }

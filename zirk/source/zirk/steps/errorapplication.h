// The error application: the application of the model that answers a
// failed request in place of the fatal-error page. It is taken from the
// request when it runs, so that its own failure ends in the fatal-error page
// and not in another run of it.
#pragma once

#include "com/hresult.h"

class APPControl;

// Runs the request's error application with `failure`; its result is the
// request's.
HRESULT RunErrorApplication(APPControl& adapter, HRESULT failure);

// The error application: the application of the model that answers a
// failed request in place of the fatal-error page. It is taken from the
// request when it runs, so that its own failure ends in the fatal-error page
// and not in another run of it.
#pragma once

#include "com/hresult.h"

class APPControl;

// Runs the request's error application for `failure` in full, as a new
// start with its own engine state over the request and transaction of the
// thread's running one; its arguments (with "sys_errorstring",
// "sys_errorobject" and the request's "cm" and "ru") are its state, and its
// result is the request's. Without a running engine state the answer is
// `failure`.
[[nodiscard]] HRESULT RunErrorApplication(APPControl& adapter, HRESULT failure);

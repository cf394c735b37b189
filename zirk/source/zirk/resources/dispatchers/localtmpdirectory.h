// The temporary resource directory of pages rendered without a web server:
// "ovtvtmp/tmp" below the base library's directory, made when missing,
// computed once per process and handed to the kernel (action
// JUX.1.1001.1.20531 on the current user).
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

// `directory` receives the directory as a string, blank after a failure.
// The first call computes it and also writes it to the temporary directory
// holder; its result is kept, so every caller gets the same directory and
// the same result: "cannot append resource directory: <base>" or "cannot
// create resource directory: <path>" (engine errors), `boot` when the
// kernel runtime did not start (the directory still counts), the current
// user's failure when there is none, else the kernel action's result. The
// action runs at most once per process.
[[nodiscard]] HRESULT GetTmpDirectory(HRESULT boot, JuxLib::CJuxValue& directory);

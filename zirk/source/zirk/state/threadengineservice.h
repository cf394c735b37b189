// The calling thread's engine service object for the areas below the
// entry, which makes it: the entry installs its getter when the library
// loads. Without one, the object the thread's service cache keeps answers.
#pragma once

#include "com/unknown.h"

// The thread's service object without an added reference (the thread
// keeps it alive); E_FAIL and null when it cannot be had.
using EngineServiceGetter = HRESULT (*)(IUnknown** service);

void InstallEngineServiceGetter(EngineServiceGetter getter);

// The thread's service object as the installed getter answers it, else as
// the service cache keeps it; no added reference. E_FAIL and null when
// there is none, E_POINTER without `service`.
[[nodiscard]] HRESULT GetThreadEngineService(IUnknown** service);

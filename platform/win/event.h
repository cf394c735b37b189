// Events: unnamed, manual or automatic reset, waited on with
// WaitForSingleObject and closed with CloseHandle (win/handle.h).
#pragma once

#include "com/types.h"
#include "win/handle.h"

// A manual-reset event stays signalled until ResetEvent and releases every
// waiter; an automatic one releases one waiter and becomes unsignalled.
// Security attributes are ignored; named events are not supported (null
// with ERROR_NOT_SUPPORTED).
HANDLE CreateEventW(void* security_attributes, BOOL manual_reset, BOOL initial_state,
                    const WCHAR* name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

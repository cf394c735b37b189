// Engine work outside a page request: a background job the kernel queues
// (OVTZIRKExecAsync) and an application run to its end inside a service call
// (OVTZIRKExecInService).
#pragma once

#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

// Queues parameter 1 (an interface value: an IAJob or a kernel expression)
// on the job pool and answers its status in parameter 2. Only the kernel's
// action SetResourceDirectory may call it: for any other caller the kernel
// error ErrNotPermitted names the calling action and nothing is queued.
// E_INVALIDARG for an empty or unusable job; the pool's refusals
// (state/asyncjobpool.h) as they are.
OVT_EXPORT_NODISCARD HRESULT OVTZIRKExecAsync(JuxLib::CJuxObject* object,
                                              JuxLib::CJuxTransaction* transaction,
                                              JuxLib::CJuxMethod* method);

// Runs the called application with the argument dictionary of parameter 1
// in the call's transaction, on a private request object, to its end: an
// application that stops or waits before its end fails with the engine
// error "Incomplete sequence <state>".
OVT_EXPORT_NODISCARD HRESULT OVTZIRKExecInService(JuxLib::CJuxObject* object,
                                                  JuxLib::CJuxTransaction* transaction,
                                                  JuxLib::CJuxMethod* method);

// The call context of a step use case: what the kernel hands a step (the
// transaction, the method with the eleven step parameters) and the request
// it belongs to, reached through parameter 10.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "request/appcontrol.h"

struct StepCallContext {
  HRESULT runtime_result = S_OK;  // of starting the kernel runtime
  JuxLib::CJuxTransaction transaction;
  APPControl control;
  JuxLib::CJuxObject step;  // parameter 3
  JuxLib::CJuxMethod method;
};

// Fills `context` for a step call: the transaction and method (linked), the
// step object of parameter 3, and the adapter bound to the request object
// of parameter 10 (a kernel interface value, a one-element list looked
// through). Without a request object "cannot access control" is reported,
// the adapter stays unbound and that error is returned.
HRESULT InitStepCallContext(StepCallContext& context, const JuxLib::CJuxTransaction& transaction,
                            const JuxLib::CJuxMethod& method);

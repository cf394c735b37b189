// The call context of a step use case: what the kernel hands a step (the
// transaction, the method with the eleven step parameters) and the request
// it belongs to, reached through parameter 10.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "request/appcontrol.h"
#include "steps/stack/engstack.h"

#include <optional>

struct StepCallContext {
  HRESULT runtime_result = S_OK;  // of starting the kernel runtime
  JuxLib::CJuxTransaction transaction;
  APPControl control;
  JuxLib::CJuxObject step;  // parameter 3
  JuxLib::CJuxMethod method;
  // The caller's frame as the step parameters describe it (GetStepEngineStack);
  // released first.
  std::optional<EngineStack> frame;
};

// Fills `context` for a step call: the transaction and method (linked), the
// step object of parameter 3, and the adapter bound to the request object
// of parameter 10 (a kernel interface value, a one-element list looked
// through). Without a request object "cannot access control" is reported,
// the adapter stays unbound and that error is returned.
[[nodiscard]] HRESULT InitStepCallContext(StepCallContext& context,
                                          const JuxLib::CJuxTransaction& transaction,
                                          const JuxLib::CJuxMethod& method);

// The frame of the step call, built once: no parent, the runtime result as
// call kind, the context's transaction, adapter (none when unbound) and
// step object, parameter 4 as the index path, 5 as the global and 1 as the
// scope dictionary, 6 as the path depth, 11 as the scope depth and 7 as the
// enter kind. Integers read as integers, enumerations or booleans; any
// other value reads as 0.
EngineStack& GetStepEngineStack(StepCallContext& context);

// A client action: a kernel action of the model that a script in the page
// asks for by reference. Its use cases (entry/usecases/stepusecases.h) hand the call
// here; the action runs as a step of the request that runs on the thread,
// on a root frame of its own over a request dictionary:
//
//   "clientaction"    the action's simple reference
//   "executionphase"  the phase as an integer, only when one is given
//   "parameters"      the parameters, by the names of the action's
//                     definitions (JUX.1.1.1.216), each the texts
//                     steps/clientactions/clientactionparameters.h makes of the method's
//                     parameter of that position, with the definition's
//                     type and multiple flag
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

// The request dictionary of `method`'s action in `request`, `phase` blank or
// an enumeration; the first failed write of an entry ends it with its code.
[[nodiscard]] HRESULT MakeClientActionRequest(const JuxLib::CJuxTransaction& transaction,
                                              const JuxLib::CJuxMethod& method,
                                              const JuxLib::CJuxValue& phase,
                                              JuxLib::CJuxDictionary& request);

// Runs `method`'s action over its request dictionary on a root frame that
// is current in the thread's engine state while it runs: the state's
// request (its call value) behind the frame's adapter, the client-action
// application (JUX.1.1001.1.91489) as its object, an empty index path, the
// request dictionary as global and scope dictionary, enter kind execute.
// Without a running request (or without that application) nothing runs
// and the answer is S_OK, but a trace line says that the action was
// dropped. A request that cannot be attached answers its error; otherwise
// the step's result is the answer.
[[nodiscard]] HRESULT HandleClientAction(const JuxLib::CJuxTransaction& transaction,
                                         const JuxLib::CJuxMethod& method,
                                         const JuxLib::CJuxValue& phase);

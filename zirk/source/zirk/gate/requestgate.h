// The request gate's own steps: the checks and adjustments every request of
// the web interface passes before an application runs, in a fixed order
// (the session argument comes first, see entry/sessionargument.h; the order
// is shown by gateorder_test.cpp; the request entry does not call them yet);
// the cookie, CORS, security-header and CSRF steps live in their own files.
//
// A step that prepares the whole answer itself (the 428 of a stale client
// state, the 302 to the user's start object) sets `answered`; the entry then
// writes that answer and runs nothing further. Steps never fail the request
// on their own account: unreadable arguments and headers count as empty,
// and a failed kernel action means "nothing to do".
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

#include <string_view>

class CZIRKControl;
class EngineState;

// Passes the argument "cd" to CZIRKControl::SetClientDebug (an empty or
// unreadable "cd" asks for the engine's default). Always S_OK.
[[nodiscard]] HRESULT ReadClientDebugArgument(const JuxLib::CJuxTransaction& transaction,
                                              CZIRKControl& control);

// Compares the client's state ids (X-OVT-ACTIVESTATEID, X-OVT-REQUIREDSTATEID)
// with the server's active one (kernel action JUX.1.1.1.22016 on the current
// domain) and keeps the server's id in the control. A client that holds
// another state than the one required, or without a requirement another
// active state, gets the 428 answer (with the error detail only when a
// requirement was sent) and `answered` is set; its result is answered.
// Keep-alives, aborts and the two exempt direct calls (IsXkdRequest) and
// clients that send no active id are never refused; nothing is compared
// when the server has no id. Sends telemetry event 1115 with the three ids.
[[nodiscard]] HRESULT CheckStateIdHeaders(const JuxLib::CJuxTransaction& transaction,
                                          bool* answered, CZIRKControl& control);

// The request keeps or ends a transaction (operation letter k or x, any
// case) or is a direct call (d) of the action JUX.1.1.1.17322 or
// JUX.1.1001.1.439211 (argument "ACTION", exact).
bool IsXkdRequest(CZIRKControl& control);

// For the generic start application JUX.1.1001.1.32498 without "ovtargs":
// finds the user's start object and view (start mode 2 of the user
// environment: the first entry of the user's start list, action
// JUX.1.1001.1.439406; other modes: the environment's start provider,
// action JUX.1.1001.1.435974) and answers 302 to
//   <module>?bx=<object>[&mosk_view=<view>][&gx=..&px=..&sx=..&ux=..&xx=..][&cd=..]
// where each of gx, px, sx, ux and xx is the query argument, else the header
// X-OVT-<NAME>, and "cd" the query argument; values are URL-escaped,
// addresses written as they are. Sets `answered` and returns the redirect's
// result; S_OK and no answer when there is no start object.
[[nodiscard]] HRESULT RedirectToStartObject(const JuxLib::CJuxTransaction& transaction,
                                            bool* answered, CZIRKControl& control,
                                            const JuxLib::CJuxObject& application,
                                            std::string_view ovtargs);

// Applications that need client state (JUX.1.1001.1.435794,
// JUX.1.1001.1.238915) become JUX.1.1001.1.435204 when the posted form
// holds none of "s2" to "s5". The first failing form read ends the reading
// (the values not read count as empty) and is the result.
[[nodiscard]] HRESULT ReplaceApplicationWithoutState(CZIRKControl& control,
                                                     JuxLib::CJuxObject* application);

// The help flag of the state's request: true when the state dictionary's
// "sys_help" is a non-zero number or a true boolean. It goes to the bound
// child control, else to the main control; without a control nothing
// happens. Always S_OK.
[[nodiscard]] HRESULT ReadHelpFlag(EngineState& state);

// Use case: parameter 1 (out, boolean JUX.1.1.1.17) is the client-debug flag
// of the request running on the calling thread, false when none runs. A
// thread request that leads to no request control answers the engine error
// "cannot access control" and leaves the parameter alone.
OVT_EXPORT_NODISCARD HRESULT OVTZIRKIsClientDebug(JuxLib::CJuxObject* object,
                                                  JuxLib::CJuxTransaction* transaction,
                                                  JuxLib::CJuxMethod* method);

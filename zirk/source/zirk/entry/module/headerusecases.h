// Use cases that reach the HTTP request served on the calling thread: add a
// response header, read a header or server variable, read and set the
// session argument, learn the web session, ask whether the engine runs.
// The request is the one the thread's newest engine state holds.
//
// Parameters (string JUX.1.1.1.11, boolean JUX.1.1.1.17):
//   OVTZIRKAddHeaderValue   1 name, 2 text        the host's result;
//                           E_NOINTERFACE without a running request
//   OVTZIRKGetHeaderValue   1 name, 2 out value   REMOTE_ADDR (any case) is
//                           the client address trusted proxies vouch for;
//                           an empty or unreadable value leaves 2 alone, S_OK
//   OVTZIRKGetSessionArgument   1 out text (blank when empty); always S_OK
//   OVTZIRKSetSessionArgument   1 text (a non-string clears it); kept for the
//                           thread, then echoed as X-OVT-SESSIONARGUMENT;
//                           E_NOINTERFACE without a running request
//   OVTZIRKGetSessionInfo   7 client address, 8 web session id, each filled
//                           when empty from the request that the kernel
//                           action JUX.1.1001.1.32574 names; then the
//                           kernel's own action JUX.1.1.1.12431 runs with the
//                           same parameters and its result is answered
//   OVTZIRKIsZIRK           1 out: an operation of the request entry runs
//   OVTZIRKIsZIRKUI         1 out: a page request runs
// Server variables are read whole.
#pragma once

#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

OVT_EXPORT_NODISCARD HRESULT OVTZIRKAddHeaderValue(JuxLib::CJuxObject* object,
                                                   JuxLib::CJuxTransaction* transaction,
                                                   JuxLib::CJuxMethod* method);
OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetHeaderValue(JuxLib::CJuxObject* object,
                                                   JuxLib::CJuxTransaction* transaction,
                                                   JuxLib::CJuxMethod* method);
OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetSessionArgument(JuxLib::CJuxObject* object,
                                                       JuxLib::CJuxTransaction* transaction,
                                                       JuxLib::CJuxMethod* method);
OVT_EXPORT_NODISCARD HRESULT OVTZIRKSetSessionArgument(JuxLib::CJuxObject* object,
                                                       JuxLib::CJuxTransaction* transaction,
                                                       JuxLib::CJuxMethod* method);
OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetSessionInfo(JuxLib::CJuxObject* object,
                                                   JuxLib::CJuxTransaction* transaction,
                                                   JuxLib::CJuxMethod* method);
OVT_EXPORT_NODISCARD HRESULT OVTZIRKIsZIRK(JuxLib::CJuxObject* object,
                                           JuxLib::CJuxTransaction* transaction,
                                           JuxLib::CJuxMethod* method);
OVT_EXPORT_NODISCARD HRESULT OVTZIRKIsZIRKUI(JuxLib::CJuxObject* object,
                                             JuxLib::CJuxTransaction* transaction,
                                             JuxLib::CJuxMethod* method);

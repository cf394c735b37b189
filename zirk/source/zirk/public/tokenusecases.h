// The session-token use cases the kernel's model calls, each only from the
// engine's own session actions (tokencaller.h), with their parameters by
// index (tokensessions.h does the work):
//   OVTZIRKTokenCreate  in 1, 2 enumerations, 3 to 6 strings, 9 a string,
//                       10 a flag (a true boolean or a non-zero integer or
//                       enumeration), 11 a string; out 7 the kernel's session
//                       aggregate, 8 the token (blank when the session holds
//                       no secret)
//   OVTZIRKTokenCheck   in 1 the token, 2 a string; out 3 the token's user,
//                       4 the session aggregate
//   OVTZIRKTokenLogin   in 1 the token, 2 and 3 strings; out 1 the token
//                       text as received, 4 the session aggregate
//   OVTZIRKTokenLogout  in 1 the token, 2 and 3 strings; out 4 the session
//                       aggregate
// A failed use case writes none of its outputs.
#pragma once

#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

OVT_EXPORT_NODISCARD HRESULT OVTZIRKTokenCreate(JuxLib::CJuxObject* object,
                                                JuxLib::CJuxTransaction* transaction,
                                                JuxLib::CJuxMethod* method);
OVT_EXPORT_NODISCARD HRESULT OVTZIRKTokenCheck(JuxLib::CJuxObject* object,
                                               JuxLib::CJuxTransaction* transaction,
                                               JuxLib::CJuxMethod* method);
OVT_EXPORT_NODISCARD HRESULT OVTZIRKTokenLogin(JuxLib::CJuxObject* object,
                                               JuxLib::CJuxTransaction* transaction,
                                               JuxLib::CJuxMethod* method);
OVT_EXPORT_NODISCARD HRESULT OVTZIRKTokenLogout(JuxLib::CJuxObject* object,
                                                JuxLib::CJuxTransaction* transaction,
                                                JuxLib::CJuxMethod* method);

// OVTZIRKProcessRequest: the use case the kernel calls for every HTTP request
// of the web interface, with the host's request object as parameter 1 (a
// kernel interface value, type JUX.1.1.1.3551). It builds the request object
// around the host's channel, lets the request run, and answers through the
// host: the prepared response with its status line and "Cache-Control:
// no-store", or, for a failed request, the host's error answer with the
// kernel's error text and "400 Bad Request" ("500 Internal Server Error"
// for a fault of the server itself).
//
// The road, in the order of its stages (requestroad.h): the arguments ("dx",
// "ax", "op", ...) and the dispatcher's login; the session (tenant, user
// environment, point in time, role, time zone); the gate's own answers (428
// for a stale client state, the redirect to the start object); the start-up
// commit and the transaction backups "xt" and "tc"; the request kind and its
// security (headers, CORS, CSRF); the page settings (argument text,
// language, locale); the operation ('d', 'k', 'x' or a page request, see
// requestoperations.h); the kernel's end of the use case; the answer
// (requestanswer.h). A failure skips what needs a good result; the gate's
// checks and security headers still run, so an error answer carries them.
//
// Without a host channel or a request object the use case answers nothing
// and returns the engine error it reports ("cannot access web server
// interface", "cannot create application control").
#pragma once

#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

OVT_EXPORT_NODISCARD HRESULT OVTZIRKProcessRequest(JuxLib::CJuxObject* object,
                                                   JuxLib::CJuxTransaction* transaction,
                                                   JuxLib::CJuxMethod* method);

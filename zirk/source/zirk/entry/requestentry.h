// OVTZIRKProcessRequest: the use case the kernel calls for every HTTP request
// of the web interface, with the host's request object as parameter 1 (a
// kernel interface value, type JUX.1.1.1.3551). It builds the request object
// around the host's channel, lets the request run, and answers through the
// host: the prepared response with its status line and "Cache-Control:
// no-store", or, for a failed request, the host's error answer with the
// kernel's error text and "400 Bad Request".
//
// So far the request runs one operation: a page that names the signed-in
// user and lists what the request brought in, as valid UTF-8 whatever bytes
// it sent (the query and a POST's form read first; input that cannot be read
// fails the request, and the error answer names why). The request front's
// gate, the login of the dispatcher and the operations chosen by "op" join
// the road here.
//
// Without a host channel or a request object the use case answers nothing
// and returns the engine error it reports ("cannot access web server
// interface", "cannot create application control").
#pragma once

#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

OVT_EXPORT HRESULT OVTZIRKProcessRequest(JuxLib::CJuxObject* object,
                                         JuxLib::CJuxTransaction* transaction,
                                         JuxLib::CJuxMethod* method);

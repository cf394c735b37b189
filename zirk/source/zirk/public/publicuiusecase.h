// OVTZIRKPublicUI: the use case that writes the public page of a shared
// object, called by the kernel as the page method of a public link on the
// object (the action the host binds to it) with
//   1 the request (an interface value answering IWSInOut; the public
//     request entry passes its per-request control),
//   2 the base path (a string; blank for a site at its host's root) and
//   3 the token path (a string, present),
//   4 whether the page offers the feedback branch (true for a true boolean
//     or a non-zero integer; anything else, and no value, is false).
// It answers "200 OK" with one header "Content-Type": "text/html;
// charset=utf-8" for the start page of a page load, "application/json;
// charset=utf-8" for the page data of a script request. A parameter it
// cannot use (see publicchannel.h; OLE_E_BLANK for a missing token path), a
// failed page or a failed end of the use case (JUX.1.1.1.10341) answers
// nothing and is returned.
#pragma once

#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

OVT_EXPORT_NODISCARD HRESULT OVTZIRKPublicUI(JuxLib::CJuxObject* object,
                                             JuxLib::CJuxTransaction* transaction,
                                             JuxLib::CJuxMethod* method);

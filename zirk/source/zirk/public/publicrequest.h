// OVTZIRKProcessPublicRequest: the request entry of public pages, the pages
// of shared objects that a browser reaches without signing in, by a token
// in the URL (publicurl.h) and, where the kernel asks for one, a password.
// The kernel calls it with the host's request object as parameter 1.
//
// In order:
//   1. the language and locale of the session from Accept-Language;
//   2. the token, context path and further segment of the URL;
//   3. the kernel's first check of token and password (CheckPublicToken,
//      JUX.1.1.1.12599), unless a valid session cookie makes it needless:
//        session cookie   password           check            cookies written
//        none or invalid  any                PublicTokenCheck session; password
//                                                             when posted
//        valid            none or cookie's   skipped          none
//        valid            posted             HiddenControl    password
//      (gate/protectedcookie.h; the cookies are never refreshed);
//   4. the request control and the request's engine state, with the
//      profile (the debugging one with "cd"), the public theme and the
//      request kind;
//   5. the page call: the token's page method (PublicPageMethod, or
//      PublicSegmentMethod for a further segment) with the dictionary
//      "context" (the control) and, without a further segment,
//      "basepath", "tokenpath" and "showfeedbackbranch"; the page method
//      answers the request itself (publicuiusecase.h);
//   6. a refusal of either call answers with a page of its own
//      (publicrefusal.h): the password page for ErrPasswordRequired,
//      "401 Unauthorized" for a browser's page load and "200 OK" otherwise,
//      a refused password held back 100 to 499 ms by the host (the
//      connection waits, no thread does); "404 Not Found" with the
//      not-found page for anything else. A refusal that is not expected
//      (anything but ErrNotPermitted, ErrShareExpired and
//      ErrPasswordRequired) is written to the kernel's event log as "Could
//      not process public request" (101 of kind 2 for ErrShareUnknown, else
//      102 of kind 0) with the failed result, its error and the path, whose
//      token is cut to its first 4 characters.
//
// A parameter 1 it cannot use (publicchannel.h), a failed language or
// locale, an unreadable path ("Cannot parse URL") and a failed answer are
// returned without an answer of its own.
#pragma once

#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

OVT_EXPORT_NODISCARD HRESULT OVTZIRKProcessPublicRequest(JuxLib::CJuxObject* object,
                                                         JuxLib::CJuxTransaction* transaction,
                                                         JuxLib::CJuxMethod* method);

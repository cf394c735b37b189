// What the dispatcher of the running request supports, for the model's
// list methods (state/dispatcherentry.h).
//
//   OVTZIRKGetSupportedListViews  out 1 the list views (JUX.1.1.1.12910) of
//                                 the request's dispatcher; the empty list
//                                 outside a request
//   OVTZIRKIsSupported            1 option (enumeration); out 2 whether the
//                                 request's dispatcher offers it; the blank
//                                 value outside a request
// A request value that offers no control answers "cannot access control"
// and writes nothing.
#pragma once

#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetSupportedListViews(JuxLib::CJuxObject* object,
                                                          JuxLib::CJuxTransaction* transaction,
                                                          JuxLib::CJuxMethod* method);
OVT_EXPORT_NODISCARD HRESULT OVTZIRKIsSupported(JuxLib::CJuxObject* object,
                                                JuxLib::CJuxTransaction* transaction,
                                                JuxLib::CJuxMethod* method);

// The view use cases through which the kernel runs an application's view
// step: each finds the running request through parameter 1 (an interface
// value offering IOVTZIRKControlAccess), builds the call record of the step
// and hands over to the step engine. Without a running request the attach
// failure ("cannot access control") is the answer and nothing else runs.
//
//   OVTZIRKGenerateView      1 request, 2 (read, unused), 3 the call object,
//                            4 the index path (integer list), 5 the engine
//                            variables, 6 the step's variables, 7 the
//                            application view; the page of the view
//                            (GenerateView) is the answer
//   OVTZIRKReadViewResults   1 to 5 as above, 6 the step's variables, 7 the
//                            view's scope, 8 the application view, 9 out:
//                            the answer's number, written only when the
//                            reading succeeds with one
#pragma once

#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

#define OVT_VIEW_USE_CASE(name)                                           \
  OVT_EXPORT_NODISCARD HRESULT name(JuxLib::CJuxObject* object,           \
                                    JuxLib::CJuxTransaction* transaction, \
                                    JuxLib::CJuxMethod* method)

OVT_VIEW_USE_CASE(OVTZIRKGenerateView);
OVT_VIEW_USE_CASE(OVTZIRKReadViewResults);

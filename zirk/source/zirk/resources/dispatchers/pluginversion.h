// The version of the client plug-in that the browser reports with every
// request in the argument "pv", for the applications of the running request.
#pragma once

#include "com/hresult.h"
#include "h/ovtexport.h"
#include "juxlib/transaction.h"

// 1 (out, string): "pv" of the running request; blank when it is absent or
// empty, and when no request runs on the thread.
OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetPluginVersion(JuxLib::CJuxObject* object,
                                                     JuxLib::CJuxTransaction* transaction,
                                                     JuxLib::CJuxMethod* method);

// 1 (out, boolean): whether "pv" of the running request is not empty. When
// no request runs on the thread the answer is true, as the kernel's callers
// expect of a caller without a browser.
OVT_EXPORT_NODISCARD HRESULT OVTZIRKIsPluginInstalled(JuxLib::CJuxObject* object,
                                                      JuxLib::CJuxTransaction* transaction,
                                                      JuxLib::CJuxMethod* method);

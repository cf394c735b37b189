// The state service as a shared key/value cache of texts with a lifetime,
// for kernel applications. The use cases need no running request, make one
// attempt per call and, without a configured state service, do nothing and
// succeed: the cache is optional.
//
// Parameters (string JUX.1.1.1.11, integer JUX.1.1.1.13, boolean
// JUX.1.1.1.17):
//   OVTZIRKSetCacheValue    1 value, 2 key (in; out: the key it is stored
//                           under; empty lets the service choose), 3 the
//                           lifetime in seconds (unset: one day), 4 out: the
//                           key was already present (then S_OK and 2 stays)
//   OVTZIRKGetCacheValue    1 key, 2 out value (blank when none)
//   OVTZIRKClearCacheValue  1 key
// A key that is not found is no failure. Other failures answer the
// state-service error (the state-too-large error for a value the service
// refuses for its size) with the text of the kernel string
// JUX.1.1001.1.439283; the client writes their kernel events.
#pragma once

#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

OVT_EXPORT_NODISCARD HRESULT OVTZIRKSetCacheValue(JuxLib::CJuxObject* object,
                                                  JuxLib::CJuxTransaction* transaction,
                                                  JuxLib::CJuxMethod* method);
OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetCacheValue(JuxLib::CJuxObject* object,
                                                  JuxLib::CJuxTransaction* transaction,
                                                  JuxLib::CJuxMethod* method);
OVT_EXPORT_NODISCARD HRESULT OVTZIRKClearCacheValue(JuxLib::CJuxObject* object,
                                                    JuxLib::CJuxTransaction* transaction,
                                                    JuxLib::CJuxMethod* method);

// The use cases of the trusted reverse proxies (parameters by number).
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/ovtexport.h"

// 1 (in, optional): a request object as a COM interface value; blank for
// the request running on this thread. 2 (out): its client address as a
// one-element string list (the empty string when there is none).
OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetTrustedRemoteAddress(JuxLib::CJuxObject* object,
                                                            JuxLib::CJuxTransaction* transaction,
                                                            JuxLib::CJuxMethod* method);

// Checks a new trusted-proxy setting before it is stored: 1 (in) the object
// whose setting changes, 2 (in) the string list. The first entry that is no
// network fails with the kernel error JUX.1.1.1.1058 naming the object.
// Stores nothing and keeps the cache.
OVT_EXPORT_NODISCARD HRESULT OVTZIRKAttrTrustedReverseProxiesSet(
    JuxLib::CJuxObject* object, JuxLib::CJuxTransaction* transaction, JuxLib::CJuxMethod* method);

// Drops the kept trusted proxies, so that the next request reads the
// setting again. Always 0.
OVT_EXPORT_NODISCARD HRESULT OVTZIRKResetTrustedReverseProxiesCache(
    JuxLib::CJuxObject* object, JuxLib::CJuxTransaction* transaction, JuxLib::CJuxMethod* method);

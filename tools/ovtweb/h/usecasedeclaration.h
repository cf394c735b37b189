// How a system library declares the kernel use cases it exports: each has
// the kernel's use-case signature (object, transaction, method), reads and
// writes its method's parameters by index, and is found by its plain C
// name. One macro per library, so that a declaration reads as whose it is.
//
//   OVT_MOSK_USE_CASE(OVTMOSKGetMenuXMLHTTP);
#pragma once

#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

#define OVT_LIBRARY_USE_CASE(name)                                        \
  OVT_EXPORT_NODISCARD HRESULT name(JuxLib::CJuxObject* object,           \
                                    JuxLib::CJuxTransaction* transaction, \
                                    JuxLib::CJuxMethod* method)

#define OVT_KNAV_USE_CASE(name) OVT_LIBRARY_USE_CASE(name)
#define OVT_MOSK_USE_CASE(name) OVT_LIBRARY_USE_CASE(name)
#define OVT_DRELL_USE_CASE(name) OVT_LIBRARY_USE_CASE(name)

// The signature of the view use cases the kernel calls by name: the object
// the method runs on, the call's transaction and its parameter block.
#pragma once

#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

#define OVT_GENERATION_USE_CASE(name)                                     \
  OVT_EXPORT_NODISCARD HRESULT name(JuxLib::CJuxObject* object,           \
                                    JuxLib::CJuxTransaction* transaction, \
                                    JuxLib::CJuxMethod* method)

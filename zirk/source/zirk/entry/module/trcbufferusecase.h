// The use case that hands other libraries the calling thread's trace buffer:
// parameter 1 becomes the ITrcBufferService interface of the thread's engine
// service object as a kernel interface value, or blank when there is no
// service object. Returns the result of that write.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/ovtexport.h"

OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetTrcBufferService(JuxLib::CJuxObject* object,
                                                        JuxLib::CJuxTransaction* transaction,
                                                        JuxLib::CJuxMethod* method);

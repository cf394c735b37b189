// The use case that copies the posted form of a request into a kernel
// dictionary for the platform's applications.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/ovtexport.h"

// 1 (in): the host's request object as an interface value; 2 (in, out): the
// dictionary to fill (a new one when blank). Inside a running request its
// own form is copied and its uploads stay until it ends; for any other
// request a form read only for this call is copied without its file fields,
// whose files are removed before the use case returns. Uploads are checked
// for the object the use case is called on.
OVT_EXPORT_NODISCARD HRESULT OVTZIRKParseFormData(JuxLib::CJuxObject* object,
                                                  JuxLib::CJuxTransaction* transaction,
                                                  JuxLib::CJuxMethod* method);

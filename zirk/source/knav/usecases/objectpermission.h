// OVTKNAVIsObjectAllowed: whether an object may become a value of an
// attribute for the current user. Parameter 1 is the question, a dictionary
// with "attrdef" (the attribute definition's reference) and "obj" written as
// XML (usecases/xmlkernelvalue.h), as a string or a content; parameter 2
// receives "OK" or the kernel's reason for refusing. A refusal succeeds; a
// question that cannot be read, or lacks "attrdef" or "obj", fails with
// parameter 2 blank, so that "OK" always means the check ran and passed.
#pragma once

#include "h/juxvalue.h"
#include "h/ovtexport.h"

OVT_EXPORT_NODISCARD HRESULT OVTKNAVIsObjectAllowed(JuxLib::CJuxObject* object,
                                                    JuxLib::CJuxTransaction* transaction,
                                                    JuxLib::CJuxMethod* method);

// The use case that answers the engine library's version as text: the four
// numbers of the library's version resource joined by the separator in
// parameter 2 ("." when it is missing or empty), written to parameter 1.
// Returns the result of that write.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/ovtexport.h"

// The version resource of the engine library.
inline constexpr unsigned kZirkVersion[] = {26, 6, 0, 251};

OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetVersion(JuxLib::CJuxObject* object,
                                               JuxLib::CJuxTransaction* transaction,
                                               JuxLib::CJuxMethod* method);

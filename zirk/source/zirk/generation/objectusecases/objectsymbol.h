// The symbol that shows an object in a requested variant, looked up on the
// object, its class and its base classes (first one offering the kind wins).
//
//   OVTZIRKGetObjectSymbol   1 symbol kind (enumeration); out 2 the symbol
//                            object, 3 the variant (JUX.1.1.1.42). Neither is
//                            written when the current user's symbol action
//                            (JUX.1.1001.1.156469) fails. A class chain that
//                            loops back ends the walk with one trace line.
#pragma once

#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetObjectSymbol(JuxLib::CJuxObject* object,
                                                    JuxLib::CJuxTransaction* transaction,
                                                    JuxLib::CJuxMethod* method);

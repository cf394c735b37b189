// The aggregation menu of an object: a flat menu of the entries its
// aggregate list names, those the caller names marked.
//
//   OVTZIRKGetAggregationMenu   1 the marked entries (an object list); out 2
//                               a one-element list with the menu dictionary,
//                               a blank value when it has no entries. Every
//                               command is of kind 4 when it stands in 1,
//                               else 5. The entries are the JUX.1.1.1.17722
//                               of the object's aggregates JUX.1.1.1.17725,
//                               or, when it has none, of the JUX.1.1.1.17723
//                               of the object its JUX.1.1.1.160 names. A
//                               failing walk is returned and 2 stays
//                               unwritten.
#pragma once

#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetAggregationMenu(JuxLib::CJuxObject* object,
                                                       JuxLib::CJuxTransaction* transaction,
                                                       JuxLib::CJuxMethod* method);

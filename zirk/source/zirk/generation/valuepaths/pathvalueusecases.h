// The path-value use cases: the kernel reads or stores a value along a UI
// path (h/pathvalue.h) below a start value. Each answers the walk's status
// and sets no error text.
//
//   OVTZIRKUIGetPathValue   1 the start value, 2 the UI path (aggregates of
//                           type JUX.1.1001.1.32340), 3 the index list
//                           (integers), 4 out: the values at the end of the
//                           path, always written (empty when the path ran
//                           out of data), typed as the values are
//   OVTZIRKUISetPathValue   1 to 3 as above, 4 the values to store (a scalar
//                           stores as one value), 5 true to replace the
//                           values of an unindexed list instead of
//                           appending to them; nothing is written back
#pragma once

#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

#define OVT_PATH_VALUE_USE_CASE(name)                                     \
  OVT_EXPORT_NODISCARD HRESULT name(JuxLib::CJuxObject* object,           \
                                    JuxLib::CJuxTransaction* transaction, \
                                    JuxLib::CJuxMethod* method)

OVT_PATH_VALUE_USE_CASE(OVTZIRKUIGetPathValue);
OVT_PATH_VALUE_USE_CASE(OVTZIRKUISetPathValue);

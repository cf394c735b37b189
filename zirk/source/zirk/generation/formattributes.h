// The attributes a form shows, for the model: the form pages computed
// through the kernel (JUX.1.1001.1.156464, whose parameters are those of
// the form page attribute use case) and flattened.
//
//   OVTZIRKGetFormAttributes  2 forms, 3 form object, 4 class (the called
//                             object's when unset), 5, 9, 10, 11 flags
//                             (false when unset), 6 value dictionary;
//                             out 1 every shown object or attribute of the
//                             pages' elements (JUX.1.1.1.2714, one per
//                             element), 7 those that are changeable
//                             (JUX.1.1.1.5499), 8 the mandatory ones
//                             (JUX.1.1.1.3452). Nothing is written when the
//                             action fails; a failed write ends the writes.
#pragma once

#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

OVT_EXPORT HRESULT OVTZIRKGetFormAttributes(JuxLib::CJuxObject* object,
                                            JuxLib::CJuxTransaction* transaction,
                                            JuxLib::CJuxMethod* method);

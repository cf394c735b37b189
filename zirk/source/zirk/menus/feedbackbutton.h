// What the client needs to show an application's feedback button.
//
//   OVTZIRKGetAppFeedbackButton   asks the called object for its candidates
//                                 (method JUX.1.1.1.17642, its parameter 3)
//                                 and takes the first one whose strings
//                                 JUX.1.1.1.17640 and JUX.1.1.1.17641 are
//                                 both set; out 1 its icon, 2 and 3 its name
//                                 formatted by the string objects
//                                 JUX.1.1001.1.254619 and 254620 (method
//                                 JUX.1.1.1.12479), 4 and 5 its two strings.
//                                 Without such a candidate, or when the
//                                 candidates method fails, nothing is
//                                 written and the method's result returned.
#pragma once

#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetAppFeedbackButton(JuxLib::CJuxObject* object,
                                                         JuxLib::CJuxTransaction* transaction,
                                                         JuxLib::CJuxMethod* method);

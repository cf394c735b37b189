// Use cases over breadcrumb trails, for kernel applications that make a
// trail from a text or walk one (viewtree/history/breadcrumbentry.h).
//
// Parameters:
//   OVTZIRKMakeBreadcrumb   1 breadcrumb text (string); out 2 the entries
//                           (JUX.1.1001.1.156375), 3 whether the trail was
//                           cut (boolean). The kernel reads the text into a
//                           dictionary (JUX.1.1001.1.145736) whose
//                           "breadcrumb" lists an entry per dictionary
//                           ("object", "view", "attribute", "formpage",
//                           "contextobject", "_" the text). The trail is cut
//                           before the first entry whose object is unset, a
//                           ghost or one the user may not read. A trail that
//                           is not empty becomes the transaction's; the
//                           result is that store's, or the first failing
//                           parameter write
//   OVTZIRKIsInBreadCrumb   1 position (integer, in and out), 2 object,
//                           3 target object, 4 entries; out 5 whether the
//                           entry matches, 6 whether it leads to a special
//                           form page (IsInBreadcrumbStep). Written 1, 5, 6;
//                           the first failing write ends it
//   OVTZIRKIsInSearchPath   2 position, 3 object, 4 object addresses
//                           (strings); out 1 whether that address names the
//                           object (IsInSearchPath)
#pragma once

#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

OVT_EXPORT_NODISCARD HRESULT OVTZIRKMakeBreadcrumb(JuxLib::CJuxObject* object,
                                                   JuxLib::CJuxTransaction* transaction,
                                                   JuxLib::CJuxMethod* method);
OVT_EXPORT_NODISCARD HRESULT OVTZIRKIsInBreadCrumb(JuxLib::CJuxObject* object,
                                                   JuxLib::CJuxTransaction* transaction,
                                                   JuxLib::CJuxMethod* method);
OVT_EXPORT_NODISCARD HRESULT OVTZIRKIsInSearchPath(JuxLib::CJuxObject* object,
                                                   JuxLib::CJuxTransaction* transaction,
                                                   JuxLib::CJuxMethod* method);

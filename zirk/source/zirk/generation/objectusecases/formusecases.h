// Use cases the kernel calls for the forms of an object: thin adapters to
// the kernel tools' form lookup.
//
//   OVTZIRKGetFormViews          2 flag (false when unset); out 1 the views
//                                of the called object's forms
//   OVTZIRKHasFormpageDashboard  out 1 whether a form page of the called
//                                object shows widgets
//   OVTZIRKGetFormObjectCached   1 object, 2 second object, 3 optional
//                                object, 4 object list, 5 optional texts
//                                (an empty list is passed as none); out 6 the
//                                form, 7 and 8 the lookup's two lists. The
//                                called object is not used; nothing is kept
//                                between calls.
// A failed lookup is returned and nothing is written; a failed write ends
// the writes.
#pragma once

#include "generation/usecase.h"

OVT_GENERATION_USE_CASE(OVTZIRKGetFormViews);
OVT_GENERATION_USE_CASE(OVTZIRKHasFormpageDashboard);
OVT_GENERATION_USE_CASE(OVTZIRKGetFormObjectCached);

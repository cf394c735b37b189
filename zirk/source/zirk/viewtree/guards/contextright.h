// Whether the user may do `right` on an object, as a view asks while it
// builds its page: the user environment's profile filter (userprofilefilter.h,
// with the request's remembered answers) is asked about the object alone,
// with the right-check type JUX.1.1.1.13727, the right and `check_object`
// (the attribute or item the view asks for); the object is granted exactly
// when the filter keeps it. A filter that fails keeps nothing: refused.
#pragma once

#include "h/juxvalue.h"

struct ViewProcessContext;

bool CheckRight(const ViewProcessContext& context, const JuxLib::CJuxObject& object,
                const JuxLib::CJuxObject& right, const JuxLib::CJuxObject& check_object);

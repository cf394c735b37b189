// Whether the user may do `right` on an object, as a view asks while it
// builds its page. View generation answers it through the user
// environment's lookup of the request; until then this least form asks the
// kernel's right check of the object, and `check_object` (the attribute or
// item the view asks for) does not narrow it.
#pragma once

#include "h/juxvalue.h"

struct ViewProcessContext;

bool CheckRight(const ViewProcessContext& context, const JuxLib::CJuxObject& object,
                const JuxLib::CJuxObject& right, const JuxLib::CJuxObject& check_object);

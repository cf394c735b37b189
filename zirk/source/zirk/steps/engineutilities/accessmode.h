// The access modes a page gives the client for an object and its values, as
// decimal texts of bits:
//   class mode   2, plus 1 when the object's class has a value for
//                JUX.1.1.1.668, plus 4 when it has one for JUX.1.1.1.666;
//                "0" for an object without a readable class
//   value mode   1, 2 and 4 when the attribute definition has a value for
//                JUX.1.1.1.3315, 3314 and 3313; the class mode added unless
//                the definition's JUX.1.1.1.3316 is true; 8 for a multiple
//                object attribute (JUX.1.1.1.426) whose list the kernel lets
//                the user edit (action JUX.1.1001.1.179538)
// With `check_right`, a user without the right JUX.1.1.1.895 on the object
// (asked inside a call-context scope of the object) gets "0".
#pragma once

#include "h/juxvalue.h"
#include "viewcache/viewprocesscontext.h"

#include <string>

// The class mode of `object`, kept per class in the context.
std::string GetClassAccessMode(ViewProcessContext& context, const JuxLib::CJuxObject& object,
                               bool check_right);
// The value mode of `object`'s `attribute`.
std::string GetAccessMode(ViewProcessContext& context, const JuxLib::CJuxObject& object,
                          const JuxLib::CJuxObject& attribute, bool check_right);
// "0" for an empty object; the value mode when an attribute is given, else
// the class mode; no right check.
std::string GetValueAccessMode(ViewProcessContext& context, const JuxLib::CJuxValue& object,
                               const JuxLib::CJuxObject& attribute);

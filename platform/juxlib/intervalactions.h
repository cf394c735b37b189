// The stand-in's interval built-in, which a model file binds to a method
// for a class under its name (modelfile.h, "builtins"), the attribute with
// it:
//
//   IntervalDate   1 a date-time, in and out; 2 an object: the date-time
//                  moved on by as many seconds as the binding's attribute
//                  holds on the object (an integer; none moves nothing).
//                  A 1 that is no date-time stays as it is; a move past
//                  the years a date-time holds fails with
//                  OLE_E_CANTCONVERT and leaves it.
//
// The model's users have it as their interval method JUX.1.1.1.6965, with
// the interval object's attribute of seconds.
#pragma once

#include "juxlib/action.h"

#include <optional>
#include <string_view>

namespace JuxLib {

// The handler of the built-in `name` for `attribute`; nullopt for another
// name.
std::optional<ActionHandler> MakeIntervalBuiltIn(std::string_view name, ObjectId attribute);

}  // namespace JuxLib

// JuxGetType: the type object of a value, as method parameters and
// transaction variables take it (method.h).
//
//   strings 1.11, string lists 1.12; integers 1.13, lists 1.14; floats 1.15,
//   lists 1.16; booleans 1.17; date-times 1.19; contents 1.21; objects
//   1.38, lists 1.40; interfaces 1.3551; dictionaries 1.5438, lists 1.5439;
//   aggregates and lists of them: the aggregates' type, when they share one.
//   A list of booleans, date-times, contents or interfaces answers the
//   element's type (the model has no list type for them; a typed write keeps
//   a list as a list). Blank for everything else: unset, blank and status
//   values, enumerations (their type is the attribute's, which a value does
//   not carry), empty and mixed lists.
#pragma once

#include "h/juxvalue.h"

namespace JuxLib {

CJuxObject JuxGetType(const CJuxValue& value);

}  // namespace JuxLib

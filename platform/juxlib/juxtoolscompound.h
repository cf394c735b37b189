// Kernel tools: whether an object is a compound, one that holds other
// objects and so opens in an explore tree.
//
//   IsCompound(tx, object)        the object's class, or one of its bases,
//                                 lists a multi-valued object attribute;
//                                 false for a value that is no object
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

namespace JuxTools {

bool IsCompound(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxValue& object);

}  // namespace JuxTools

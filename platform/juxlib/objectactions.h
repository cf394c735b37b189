// The kernel's object actions, as built-in actions for every object:
//
//   CreateInstance (JUX.1.1.1.378)          called on a class; 1 out: a new
//       object of the class in the call's transaction. A target that is no
//       class (or a null transaction) fails with Meta::kErrNoObject naming
//       the target, parameter 1 untouched.
//   PrepareAttributeWrite (JUX.1.1.1.12521) 1 attribute, accepted: the
//       stand-in needs no preparation before an attribute is written
//   StoreAttributeWrite (JUX.1.1.1.10368)   1 attribute, 2 values: writes
//       them to the target in the call's transaction, checked as any write
#pragma once

#include "juxlib/action.h"

namespace JuxLib {

inline constexpr ObjectId kActionCreateInstance = MakeId(1, 378);
inline constexpr ObjectId kActionPrepareAttributeWrite = MakeId(1, 12521);
inline constexpr ObjectId kActionStoreAttributeWrite = MakeId(1, 10368);

void RegisterObjectActions(ActionRegistry& registry);

}  // namespace JuxLib

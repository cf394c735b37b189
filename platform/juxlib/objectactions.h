// The kernel's object actions, as built-in actions for every object:
//
//   CreateInstance (JUX.1.1.1.378)          called on a class; 1 out: a new
//       object of the class in the call's transaction. Called with four
//       arguments (1 blank, 2 out, 3 and 4 not read) it answers in 2. A
//       target that is no class (or a null transaction) fails with
//       Meta::kErrNoObject naming the target, the out parameter untouched.
//   PrepareAttributeWrite (JUX.1.1.1.12521) 1 attribute: the call's
//       transaction holds the attribute's change lock of the target until
//       it commits or aborts (changelock.h); E_ABORT when another thread
//       kept it too long
//   StoreAttributeWrite (JUX.1.1.1.10368)   1 attribute, 2 values: writes
//       them to the target in the call's transaction, checked as any write
//   FilterDisplayView (JUX.1.1.1.6607)      1 in/out rows, 2 method: keeps
//       every row (the stand-in's display views filter nothing)
//   BeginInplaceEdit (JUX.1.1.1.18896)      called on a row object when an
//       in-place edit of it starts (two booleans, 3 out a result): accepted
//   ActivityObjects (JUX.1.1001.1.156501)   1 names, 2 out entries, 3: none
//       kept, parameter 2 untouched
// Tests script each of them to refuse (ActionRegistry::Script).
#pragma once

#include "juxlib/action.h"

namespace JuxLib {

inline constexpr ObjectId kActionCreateInstance = MakeId(1, 378);
inline constexpr ObjectId kActionPrepareAttributeWrite = MakeId(1, 12521);
inline constexpr ObjectId kActionStoreAttributeWrite = MakeId(1, 10368);
inline constexpr ObjectId kActionFilterDisplayView = MakeId(1, 6607);
inline constexpr ObjectId kActionBeginInplaceEdit = MakeId(1, 18896);
inline constexpr ObjectId kActionActivityObjects = MakeId(1001, 156501);

void RegisterObjectActions(ActionRegistry& registry);

}  // namespace JuxLib

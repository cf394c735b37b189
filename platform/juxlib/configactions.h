// The kernel's configuration actions, as built-in actions for every object:
//
//   GetConfigurationValue (JUX.1.1001.1.66503)   1 key (an attribute), 2 out
//       the first value the object holds under the key
//   GetConfigurationList  (JUX.1.1001.1.66507)   1 key, 2 out the values as
//       a list; parameters 3 to 6 are left as they are
//   GetConfigurationObject (JUX.1.1001.1.240154) 1 out: the configuration
//       object that changes go to, the object itself
//   PrepareChange (JUX.1.1.1.382)                six arguments: refused
//       (kErrNoChangeAccess) while the object's lock state (JUX.1.1.1.88)
//       is active (JUX.1.1.1.85) for another user (JUX.1.1.1.86), or for
//       the caller unless arguments 1 and 2 are true (the caller takes its
//       own lock over); accepted otherwise
//   ConfigureDefaults (JUX.1.1.1.12364)          the kernel's own part of the
//       configuration use case; nothing to do here
//
// A key that the object's class does not define, or that holds no value,
// answers unset (parameter 2 untouched) with S_OK; a read that fails for
// another reason (refused access) answers its failure.
#pragma once

#include "juxlib/action.h"

namespace JuxLib {

inline constexpr ObjectId kActionGetConfigurationValue = MakeId(1001, 66503);
inline constexpr ObjectId kActionGetConfigurationList = MakeId(1001, 66507);
inline constexpr ObjectId kActionGetConfigurationObject = MakeId(1001, 240154);
inline constexpr ObjectId kActionPrepareChange = MakeId(1, 382);
inline constexpr ObjectId kActionConfigureDefaults = MakeId(1, 12364);
// The lock state aggregate and its fields.
inline constexpr ObjectId kObjLock = MakeId(1, 88);
inline constexpr ObjectId kLockActive = MakeId(1, 85);
inline constexpr ObjectId kLockUser = MakeId(1, 86);

void RegisterConfigurationActions(ActionRegistry& registry);

}  // namespace JuxLib

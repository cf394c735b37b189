// The kernel's action that keeps a control's settings for the user, as a
// built-in action for every object:
//
//   SaveUserSettings (JUX.1.1001.1.38345)  1 an enumeration (0), 2 the
//       settings dictionary, 3 its name, 4 the identification it belongs
//       to, 5 and 6 not used: stores a copy of the dictionary in the current
//       user's settings (JUX.1.1001.1.32523 of the user environment) under
//       "ox", the identification and the name, where the list settings are
//       looked up, in a transaction of its own that it commits, and the
//       same in the caller's transaction, whose own changes to the user
//       settings would otherwise drop them when it commits. Without a user
//       environment, a name or an identification: E_INVALIDARG and nothing
//       stored.
#pragma once

#include "juxlib/action.h"

namespace JuxLib {

inline constexpr ObjectId kActionSaveUserSettings = MakeId(1001, 38345);
inline constexpr ObjectId kUserSettingsAttribute = MakeId(1001, 32523);

void RegisterUserSettingsActions(ActionRegistry& registry);

}  // namespace JuxLib
